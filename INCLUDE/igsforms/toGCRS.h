// ITRS-to-GCRS rotation file: one 3 x 3 rotation matrix (r_GCRS = R r_ITRS)
// and its quaternion per epoch, no interpolation. A record serves an epoch whose
// instant, turned into TAI from the epoch's time scale, lies less than 0.1 s from
// its TAI epoch, a tenth away being another instant (see Tenth).
// Format: two free header lines, then one record per line of 20 values: TAI epoch
// (decimal MJD), UTC year month day hour minute second (60 to 61 in a leap
// second), R11..R33, Q1..Q4.
// References: [1] IERS Conventions (2010), ch. 5 (the rotation the file tabulates).
#pragma once

#include <algorithm> // sort
#include <cmath>     // fabs, fminl, floor, roundl
#include <cstdio>    // snprintf
#include <cstdlib>   // strtol, strtold
#include <cstring>   // strlen, strncpy, strrchr
#include <fstream>   // ifstream
#include <iomanip>   // setw, setprecision
#include <iostream>  // cout, istream, ostream
#include <map>       // map
#include <sstream>   // istringstream
#include <utility>   // pair, make_pair

#include "functions/cstrings.h"   // FileExists, GetFileLine, IsWhite, DecimalLength, cwords
#include "gdata/mjd.h"            // mjd, SeriesTenths, SeriesCount, SeriesEpoch
#include "gdata/myList.h"         // myList
#include "gdata/timeconv.h"       // ymdhms2mjd, mjd2ymdhms, TenthDateString, TimeScale, TAIMinus,
                                   // PastLeapSecondTable, EndsWithLeapSecond, timeconv::DayNumber
#include "gdata/xyz.h"            // xyz
#include "gdata/ymdhms.h"         // ymdhms, ymdhmsns, FullYear, TestYear ... TestSecond
#include "pgminc/ProgramError.h"  // ProgramError, ProgramWarning

namespace tgcrsc {
constexpr int FileNameSize = MaxFileName + 1;  // room of the file name, NUL included
constexpr int LineSize = 512;           // room of one line, NUL included
constexpr int ValuesPerRecord = 20;     // TAI, 6 UTC fields, 9 matrix, 4 quaternion
// Epoch selection window (s) of a record: 0.1 s less a margin that covers its
// TAI epoch as written, RoundingChain of a unit of the last decimal of its MJD
// (48 ns for 12 decimals, 4.8 us for 10) and DigitSlack. Epochs and records lie
// on tenths, so a record a tenth away is another instant, never selected
// whatever the last digit of its MJD, also of an MJD rounded from one already
// off or rounded again to fewer decimals; one 0.05 s away still is (a window of
// 0.0520 s for 6 decimals). An MJD of fewer than MinMjdDecimals decimals (a
// unit of 0.86 s) cannot tell a tenth and is refused.
constexpr long double Tenth = 0.1L;
// s, what the arithmetic that wrote the digits of an epoch can add to their
// rounding: a double of 6e4 days holds 0.6 us (the 12-decimal files made in
// double precision are up to 0.32 us off their instants).
constexpr long double DigitSlack = 1e-6L;
constexpr long double SelectTol = Tenth - DigitSlack;  // the widest window
// Share of a unit of the last decimal that rounding can move a value: half a
// unit for one rounding, and a chain of roundings to ever fewer decimals (12,
// then 10, then 9) adds at most 1/2 + 1/20 + 1/200 + ... = 5/9 of the last one.
constexpr long double RoundingChain = 5.0L / 9.0L;
constexpr int MinMjdDecimals = 6;
// s, the most that the rounding of a UTC second as written counts: its digits
// name the second at least ("0e2" is 0 s, not a hundred seconds either way).
constexpr long double MaxSecondRounding = 0.5L;
constexpr long double NoIntervalYet = 10000000000.0L;  // start of the smallest-step search (s)
constexpr long double WholeSecondTol = 0.0001L;  // steps this close to whole seconds are whole
constexpr long double RotationTol = 1e-6L;  // rows of a record's matrix orthonormal within this
}  // namespace tgcrsc

// One record of the rotation file; all members public.
class toGCRSmatrix {
 public:
  mjd eph_TAI;  // epoch in TAI, from the decimal MJD
  mjd eph_UTC;  // epoch in UTC, from the calendar fields
  long double R11, R12, R13, R21, R22, R23, R31, R32, R33;  // rotation ITRS -> GCRS, by rows
  long double Q1, Q2, Q3, Q4;                               // the same rotation, stored only

  toGCRSmatrix()
      : R11(0), R12(0), R13(0), R21(0), R22(0), R23(0), R31(0), R32(0), R33(0),
        Q1(0), Q2(0), Q3(0), Q4(0) {}
};

// Reads one record in the file layout: TAI decimal MJD, UTC calendar fields,
// nine matrix elements, four quaternion components.
inline std::istream& operator>>(std::istream& in, toGCRSmatrix& m) {
  long double tai = 0;
  in >> tai;
  m.eph_TAI = tai;
  // the calendar fields as ymdhms reads them, but a second of a leap second
  // (23:59:60, which the calendar does not hold) counts on into the next day
  uint16_t f[5] = {0, 0, 0, 0, 0};
  long double second = 0;
  in >> f[0] >> f[1] >> f[2] >> f[3] >> f[4] >> second;
  const long double leap = second >= tcns::MaxSecond ? 1 : 0;
  m.eph_UTC = ymdhms2mjd(ymdhms(FullYear(f[0]), f[1], f[2], f[3], f[4], second - leap));
  m.eph_UTC += leap;
  in >> m.R11 >> m.R12 >> m.R13 >> m.R21 >> m.R22 >> m.R23 >> m.R31 >> m.R32 >> m.R33;
  in >> m.Q1 >> m.Q2 >> m.Q3 >> m.Q4;
  return in;
}

// Writes one record: TAI as decimal MJD, UTC in the RINEXDATA3 layout, then the
// 13 numbers in 18 columns with 14 decimals; no line end.
inline std::ostream& operator<<(std::ostream& os, toGCRSmatrix& m) {
  os << std::fixed << std::setw(18) << std::setprecision(12) << m.eph_TAI.GetMJDDec();
  ymdhmsns::PrintType = ymdhmsns::RINEXDATA3;
  ymdhms utc = mjd2ymdhms(m.eph_UTC);
  os << utc;
  const long double* vals[13] = {&m.R11, &m.R12, &m.R13, &m.R21, &m.R22, &m.R23, &m.R31,
                                 &m.R32, &m.R33, &m.Q1,  &m.Q2,  &m.Q3,  &m.Q4};
  for (const long double* v : vals) os << std::setw(18) << std::setprecision(14) << *v;
  return os;
}

// The rotation file: its header lines and records in file order.
class toGCRS {
 public:
  toGCRS() : nEph(0), iX(-1), Interval(0), scale(TimeScale::GPS), nSearch(0) {
    file[0] = 0;
    header[0][0] = 0;
    header[1][0] = 0;
  }

  // Takes the file name; a name that does not fit or a file that cannot be opened is fatal.
  void SetFile(const char* name) {
    if (strlen(name) >= static_cast<size_t>(tgcrsc::FileNameSize))
      ProgramError("Function:   toGCRS::SetFile()",
                   "Input ITRS>GCRS matrix file can not be opened!", false);
    strncpy(file, name, tgcrsc::FileNameSize - 1);
    file[tgcrsc::FileNameSize - 1] = 0;
    if (!FileExists(file))
      ProgramError("Function:   toGCRS::SetFile()",
                   "Input ITRS>GCRS matrix file can not be opened!", false);
  }

  // Reads the whole file: line count, records, first/last epochs and the
  // interval; a file without records is fatal, a record of the instant of an
  // earlier one is warned about.
  void ReadFile() {
    ReadFile_Check();
    if (nEph == 0)
      ProgramError("Function:   toGCRS::ReadFile()",
                   "Input ITRS>GCRS matrix file holds NO records!", false);
    toGCRSdata.Resize(nEph, 1);
    facts.Resize(nEph);
    ReadFile_Read();
    GetInfoData();
    WarnDuplicates();
  }

  long GetNEph() const { return nEph; }
  long double GetInterval() const { return Interval; }
  // Record k in file order (validated access), to be read: the epoch search
  // relies on the order found when the file was read.
  toGCRSmatrix& GetRecord(long k) { return toGCRSdata(k); }

  // Summary on standard output: counts, TAI and UTC spans, interval.
  void PrintSummary() {
    char s1[64], s2[64];
    std::cout << std::fixed;
    std::cout << "  Number of epochs: " << nEph << std::endl;
    DateText(eph_TAI_first, 8, s1);
    DateText(eph_TAI_last, 8, s2);
    std::cout << "  TAI epochs      : " << s1 << "  - " << s2 << std::endl;
    UtcText(0, eph_UTC_first, 8, s1);
    UtcText(nEph - 1, eph_UTC_last, 8, s2);
    std::cout << "  UTC epochs      : " << s1 << "  - " << s2 << std::endl;
    std::cout << "  Interval        : " << std::setw(12) << std::setprecision(3) << Interval
              << " s" << std::endl;
    std::cout << std::endl;
  }

  // Writes the header lines and every record to standard output.
  void PrintFile() {
    std::cout << header[0] << std::endl << header[1] << std::endl;
    for (long k = 0; k < nEph; k++) std::cout << toGCRSdata(k) << std::endl;
  }

  // Time scale of the epochs given to SetEpoch and CheckExternalEpochs (GPS time
  // until set): the ephemeris' own, so that a record of the same instant is found.
  void SetTimeScale(TimeScale s) { scale = s; }

  // Selects the first record of the instant of t (its TAI epoch less than 0.1 s
  // from t turned into TAI, less the record's margin); warns, showing t to its
  // tenth, when none is.
  void SetEpoch(mjd& t) {
    iX = FindEpoch(t);
    if (iX != -1) return;
    char sdate[64], msg[256];
    TenthDateString(t, sdate);
    snprintf(msg, sizeof msg,
             "Input satellite position epoch [%s] CAN NOT be found in ITRS>GCRS rotation file",
             sdate);
    ProgramWarning("Function:   toGCRS::SetEpoch(mjd&)", msg);
  }

  bool IsValidEpoch() const { return iX != -1; }

  // out = R in for the selected record (x, y, z only; t of out is kept).
  // Without a selection out stays as it was. The three products are formed
  // before out is written, so in and out may be the same object.
  void Rotate(xyz& in, xyz& out) {
    if (iX == -1) return;
    const toGCRSmatrix& R = toGCRSdata(iX);
    const long double x = in.GetX(), y = in.GetY(), z = in.GetZ();
    const long double ox = R.R11 * x + R.R12 * y + R.R13 * z;
    const long double oy = R.R21 * x + R.R22 * y + R.R23 * z;
    const long double oz = R.R31 * x + R.R32 * y + R.R33 * z;
    out.SetX(ox);
    out.SetY(oy);
    out.SetZ(oz);
  }

  // Counts and lists on standard output the epochs from..to in steps of step
  // seconds that no record covers; returns that count. The epochs are those of
  // the series of SeriesEpoch, which the position loop computes: step a whole
  // number of tenths of a second, epoch k from plus k steps.
  long CheckExternalEpochs(mjd& from, mjd& to, long double step) {
    if (!(step > 0))
      ProgramError("Function:   toGCRS::CheckExternalEpochs()",
                   "Interval of epochs for ITRS>GCRS check must be GREATER than 0!", false);
    if (SeriesTenths(step) < 0)
      ProgramError("Function:   toGCRS::CheckExternalEpochs()",
                   step < 1 / tcns::TENTHS_PER_SECOND
                       ? "Interval of epochs for ITRS>GCRS check too small to step the epochs!"
                       : "Interval of epochs for ITRS>GCRS check NOT a multiple of 0.1 s!",
                   false);
    char sdate[64];
    const long double n = SeriesCount(from, to, step);  // 0 when to < from
    std::cout << "  Number of epochs: " << std::fixed << std::setprecision(0) << std::setw(10) << n
              << std::endl;
    DateText(from, 1, sdate);
    std::cout << "  FROM epoch      : " << sdate << " [" << from << "]" << std::endl;
    DateText(to, 1, sdate);
    std::cout << "  TO   epoch      : " << sdate << " [" << to << "]" << std::endl;
    std::cout << "  Interval        : " << std::fixed << std::setw(10) << std::setprecision(1)
              << step << " s" << std::endl;
    long count = 0;
    for (long double k = 0; k == 0 || k < n; k++) {  // from itself is always checked
      mjd e = SeriesEpoch(from, k, step);
      if (FindEpoch(e) == -1) {
        count++;
        DateText(e, 1, sdate);
        std::cout << std::endl
                  << "    Epoch: " << sdate << " [" << e
                  << "]    NOT FOUND IN ITRS>CGRS LIST OF EPOCHS!!";
      }
    }
    if (count != 0) std::cout << std::endl;
    std::cout << std::endl
              << "  FINAL RESULTS: " << std::setw(10) << count << " PROBLEMATIC EPOCH!"
              << std::endl
              << std::endl;
    return count;
  }

 private:
  char file[tgcrsc::FileNameSize];
  char header[2][tgcrsc::LineSize];
  long nEph;
  myList<toGCRSmatrix> toGCRSdata;
  long iX;
  mjd eph_TAI_first, eph_TAI_last, eph_UTC_first, eph_UTC_last;
  long double Interval;
  // What reading a record found beside its values: its selection window (s; see
  // tgcrsc::Tenth), the TAI - UTC it was read with (whole seconds), and whether
  // its UTC second lies in a leap second.
  struct RecordFacts {
    long double window = 0, taiMinusUtc = 0;
    bool leap = false;
  };
  myList<RecordFacts> facts;
  TimeScale scale;  // time scale of the epochs asked for
  // The records that RecordOf searches (its first nSearch entries), by
  // increasing TAI epoch: of records of one TAI epoch and one window only the
  // first in the file, which the others can never displace.
  myList<long> search;
  long nSearch;

  // Date text of an epoch with n decimals of the second.
  static void DateText(const mjd& t, int n, char* s) {
    ymdhms d = mjd2ymdhms(t);
    d.GetDateString(s, n);
  }

  // Date text of t, a UTC epoch held as record k holds its own: a record in a
  // leap second counts it as the first second of the next day, so there t is
  // 23:59:60 within that second and one second earlier after it.
  void UtcText(long k, const mjd& t, int n, char* s) const {
    mjd u = t;
    const bool afterLeap = facts(k).leap && u.GetMJDay() == toGCRSdata(k).eph_UTC.GetMJDay();
    if (afterLeap) u += -1.0L;
    DateText(u, n, s);
    if (afterLeap && t.GetSecond() < 1) {  // 23:59:59.x shown as 23:59:60.x
      char* sec = strrchr(s, ':') + 1;
      const int v = 10 * (sec[0] - '0') + (sec[1] - '0') + 1;
      sec[0] = static_cast<char>('0' + v / 10);
      sec[1] = static_cast<char>('0' + v % 10);
    }
  }

  // The same text without its leading blanks (a pointer into s).
  const char* BareUtcText(long k, const mjd& t, int n, char* s) const {
    UtcText(k, t, n, s);
    while (*s == ' ') s++;
    return s;
  }

  // Seconds from record k's TAI epoch to the instant of t, where t - eph_TAI
  // is the difference of the day counts and taiMinus brings t's scale to TAI.
  long double Offset(const mjd& t, long double taiMinus, long k) const {
    return (t - toGCRSdata(k).eph_TAI) + taiMinus;
  }

  // Whether the instant of t lies within record k's window.
  bool Holds(long k, const mjd& t, long double taiMinus) const {
    return std::fabs(Offset(t, taiMinus, k)) < facts(k).window;
  }

  // The record of an epoch t in the time scale of the epochs asked for, or -1.
  long FindEpoch(const mjd& t) const { return RecordOf(t, TAIMinus(t, scale)); }

  // The record that serves the instant of t (t + taiMinus in TAI): the first
  // in file order whose window holds it, or -1. The one rule for the rows and
  // for the duplicate warnings. The records whose TAI epoch lies within the
  // widest window (SelectTol) of it are found by halving the search list, and
  // each is tested by its own window, so a file in any order is searched as
  // fast as one in order, with the choice of a scan from the first record.
  long RecordOf(const mjd& t, long double taiMinus) const {
    long lo = 0, hi = nSearch;  // first entry whose epoch lies less than SelectTol before t
    while (lo < hi) {
      const long mid = lo + (hi - lo) / 2;
      if (Offset(t, taiMinus, search(mid)) < tgcrsc::SelectTol) hi = mid;
      else lo = mid + 1;
    }
    long best = -1;
    for (long i = lo; i < nSearch && Offset(t, taiMinus, search(i)) > -tgcrsc::SelectTol; i++) {
      const long k = search(i);
      if ((best == -1 || k < best) && Holds(k, t, taiMinus)) best = k;
    }
    return best;
  }

  // Whether record a comes before record b in the search list: by TAI epoch,
  // then window.
  bool Before(long a, long b) const {
    const mjd &ea = toGCRSdata(a).eph_TAI, &eb = toGCRSdata(b).eph_TAI;
    if (ea.GetMJDay() != eb.GetMJDay()) return ea.GetMJDay() < eb.GetMJDay();
    if (ea.GetSecond() != eb.GetSecond()) return ea.GetSecond() < eb.GetSecond();
    return facts(a).window < facts(b).window;
  }

  // Reads one line; a line that does not fit the buffer is fatal, naming it.
  bool ReadLine(std::istream& in, char* buf, long lineNo) {
    bool isLong = false;
    bool ok = GetFileLine(in, buf, tgcrsc::LineSize, &isLong);
    if (isLong) {
      char msg[512];
      snprintf(msg, sizeof msg, "Line %ld of ITRS>GCRS matrix file >%s< longer than %d characters!", lineNo, file,
               tgcrsc::LineSize - 1);
      ProgramError("Function:   toGCRS::ReadFile()", msg, false);
    }
    return ok;
  }

  // Header lines, then the number of record lines (every line after line 2).
  void ReadFile_Check() {
    std::ifstream in(file);
    char buf[tgcrsc::LineSize];
    for (int i = 0; i < 2; i++) {
      header[i][0] = 0;
      if (ReadLine(in, buf, i + 1)) strncpy(header[i], buf, tgcrsc::LineSize);
      header[i][tgcrsc::LineSize - 1] = 0;
    }
    nEph = 0;
    while (ReadLine(in, buf, nEph + 3)) nEph++;
  }

  // A record line must hold exactly 20 numbers, the five calendar fields after
  // the TAI epoch as whole numbers; anything else (a blank line, a record broken
  // over two lines, a missing value) would shift every later record. places gets
  // the decimal places of the last digits of the TAI epoch and of the UTC second;
  // the UTC fields are checked by CheckUtcFields, which sets leap.
  void CheckRecordLine(const char* line, long lineNo, int places[2], bool& leap) const {
    char msg[512];
    const char* utc[6] = {};  // the UTC fields
    const char* tai = line;   // the TAI epoch
    int nw = cwords(line);
    if (nw != tgcrsc::ValuesPerRecord) {
      snprintf(msg, sizeof msg, "Line %ld of ITRS>GCRS matrix file >%s< holds %d values, not %d!", lineNo, file, nw,
               tgcrsc::ValuesPerRecord);
      ProgramError("Function:   toGCRS::ReadFile()", msg, false);
    }
    const char* p = line;
    for (int k = 0; k < nw; k++) {
      while (IsWhite(*p)) p++;
      const char* start = p;
      while (*p != 0 && !IsWhite(*p)) p++;
      if (k >= 1 && k <= 6) utc[k - 1] = start;
      if (k == 0) tai = start;
      bool good = true;
      if (k >= 1 && k <= 5) {
        for (const char* q = start; q < p; q++)
          if (*q < '0' || *q > '9') good = false;
      } else {
        // plain finite decimal numbers only: no hex, inf or nan, which the stream reads otherwise
        int digits = 0;
        good = DecimalLength(start, &digits) == p - start && std::isfinite(strtold(start, nullptr));
        if (k == 0) places[0] = digits;
        if (k == 6) places[1] = digits;
      }
      if (!good) {
        snprintf(msg, sizeof msg, "Line %ld of ITRS>GCRS matrix file >%s<: value %d >%.*s< not valid!", lineNo, file,
                 k + 1, WordLength(start), start);
        ProgramError("Function:   toGCRS::ReadFile()", msg, false);
      }
    }
    // the TAI epoch on a day that an MJD holds (0 to 199999)
    const long double day = strtold(tai, nullptr);
    if (!(day >= 0 && day < tcns::MAX_MJD_DAY)) {
      snprintf(msg, sizeof msg, "Line %ld of ITRS>GCRS matrix file >%s<: its TAI MJD >%.*s< NOT valid!", lineNo, file,
               WordLength(tai), tai);
      ProgramError("Function:   toGCRS::ReadFile()", msg, false);
    }
    CheckUtcFields(utc, lineNo, leap);
  }

  // The UTC fields of a record line (year, month, day, hour, minute, second,
  // each pointing into the line) within their ranges, as the calendar takes
  // them; a second from 60 up to 61 only at 23:59 of a day that a leap second
  // of the table ends (leap is set then). A field out of its range is refused,
  // naming the line.
  void CheckUtcFields(const char* const utc[6], long lineNo, bool& leap) const {
    static const char* const names[6] = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
    uint16_t f[5];
    for (int i = 0; i < 5; i++) {
      const long v = strtol(utc[i], nullptr, 10);
      f[i] = static_cast<uint16_t>(v > 65535 ? 65535 : v);  // digits only: never negative
    }
    f[0] = FullYear(f[0]);
    const long double second = strtold(utc[5], nullptr);
    const bool date = TestYear(f[0]) && TestMonth(f[1]) && TestDay(f[2], f[1], f[0]);
    leap = date && f[3] == 23 && f[4] == 59 && second >= tcns::MaxSecond && second < tcns::MaxSecond + 1 &&
           EndsWithLeapSecond(static_cast<uint32_t>(timeconv::DayNumber(ymdhms(f[0], f[1], f[2], 0, 0, 0))));
    const bool good[6] = {TestYear(f[0]), TestMonth(f[1]), TestDay(f[2], f[1], f[0]),
                          TestHour(f[3]), TestMinute(f[4]), TestSecond(second) || leap};
    for (int i = 0; i < 6; i++) {
      if (good[i]) continue;
      char msg[512];
      snprintf(msg, sizeof msg, "Line %ld of ITRS>GCRS matrix file >%s<: its UTC %s >%.*s< NOT valid!", lineNo, file,
               names[i], WordLength(utc[i]), utc[i]);
      ProgramError("Function:   toGCRS::ReadFile()", msg, false);
    }
  }

  // Characters of the value at p, up to the next white space, 40 at most (as
  // the messages show it).
  static int WordLength(const char* p) {
    int len = 0;
    while (len < 40 && p[len] != 0 && !IsWhite(p[len])) len++;
    return len;
  }

  // Records in file order, each line checked before it is read.
  void ReadFile_Read() {
    std::ifstream in(file);
    char buf[tgcrsc::LineSize];
    ReadLine(in, buf, 1);
    ReadLine(in, buf, 2);
    toGCRSmatrix work;
    for (long k = 0; k < nEph; k++) {
      ReadLine(in, buf, k + 3);
      int places[2] = {0, 0};
      bool leap = false;
      CheckRecordLine(buf, k + 3, places, leap);
      std::istringstream rec(buf);
      rec >> work;
      facts(k) = CheckRecord(work, k + 3, places, leap);
      toGCRSdata(k) = work;
    }
  }

  // Refuses, naming the line, a record that could serve no epoch or another one
  // than its own: a matrix that is no rotation, a TAI epoch of too few decimals
  // to tell a tenth, two epochs that are not one instant (a changed digit of the
  // MJD moves the record onto another epoch, where it can displace the true
  // record of that instant). places: decimals of the TAI epoch and of the UTC
  // second as written; leap: the UTC second lies in a leap second. Returns what
  // the reading found beside the values.
  RecordFacts CheckRecord(const toGCRSmatrix& m, long lineNo, const int places[2], bool leap) const {
    char msg[768];
    const char* where = "Function:   toGCRS::ReadFile()";
    if (!IsRotation(m)) {
      snprintf(msg, sizeof msg,
               "Line %ld of ITRS>GCRS matrix file >%s<: the nine matrix elements are NOT A ROTATION (rows not "
               "orthonormal within %.0Le, or a reflection)!",
               lineNo, file, tgcrsc::RotationTol);
      ProgramError(where, msg, false);
    }
    if (places[0] < tgcrsc::MinMjdDecimals) {
      snprintf(msg, sizeof msg,
               "Line %ld of ITRS>GCRS matrix file >%s<: its TAI epoch of >%d< decimals CAN NOT TELL A TENTH of a "
               "second (%d decimals at least)!",
               lineNo, file, places[0], tgcrsc::MinMjdDecimals);
      ProgramError(where, msg, false);
    }
    // the rounding of the last written digit of each epoch (s): of the MJD
    // RoundingChain of a unit, of the UTC second half a unit, half a second at most
    const long double mjdRounding = tgcrsc::RoundingChain * powl(10.0L, -places[0]) * tcns::SECDAY;
    const long double secRounding = fminl(0.5L * powl(10.0L, -places[1]), tgcrsc::MaxSecondRounding);
    // TAI - UTC of the table on the UTC date written (a leap second belongs to
    // the day it ends); past the table a leap second may have come since, one
    // either way: the nearest value within the rounding is taken
    mjd written = m.eph_UTC;
    if (leap) written += -1.0L;
    const long double diff = m.eph_TAI - m.eph_UTC, taiUtc = TAIMinus(written, TimeScale::UTC);
    const long double tol = mjdRounding + secRounding + tgcrsc::DigitSlack;
    const bool past = PastLeapSecondTable(written);
    RecordFacts rf;
    rf.leap = leap;
    bool agree = false;
    for (int step = past ? -1 : 0; step <= (past ? 1 : 0); step++) {
      const long double off = std::fabs(diff - (taiUtc + step));
      if (off <= tol && (!agree || off < std::fabs(diff - rf.taiMinusUtc))) {
        rf.taiMinusUtc = taiUtc + step;
        agree = true;
      }
    }
    if (!agree) {
      char expected[64];
      if (past) snprintf(expected, sizeof expected, "%.0Lf, %.0Lf or %.0Lf", taiUtc - 1, taiUtc, taiUtc + 1);
      else snprintf(expected, sizeof expected, "%.0Lf", taiUtc);
      snprintf(msg, sizeof msg,
               "Line %ld of ITRS>GCRS matrix file >%s<: its TAI and UTC epochs DISAGREE - TAI-UTC >%.6Lf< s, on "
               "that date %s s!",
               lineNo, file, diff, expected);
      ProgramError(where, msg, false);
    }
    rf.window = tgcrsc::Tenth - (mjdRounding + tgcrsc::DigitSlack);
    return rf;
  }

  // Whether a record's matrix is a rotation: rows orthonormal within RotationTol
  // and a right-handed frame. A damaged element (a lost decimal point makes
  // 0.0019 into 1.9e13) would turn every position into numbers of no meaning.
  static bool IsRotation(const toGCRSmatrix& m) {
    const long double r[3][3] = {{m.R11, m.R12, m.R13}, {m.R21, m.R22, m.R23}, {m.R31, m.R32, m.R33}};
    for (int i = 0; i < 3; i++)
      for (int j = i; j < 3; j++) {
        const long double dot = r[i][0] * r[j][0] + r[i][1] * r[j][1] + r[i][2] * r[j][2];
        if (!(std::fabs(dot - (i == j ? 1 : 0)) <= tgcrsc::RotationTol)) return false;
      }
    const long double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                            r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                            r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    return det > 0;
  }

  // First and last epochs, the search list of RecordOf (the records sorted by
  // Before, then line, of each run of one epoch and one window the first
  // kept), and the interval as the smallest step between the records' instants
  // in that order (UTC steps with the leap seconds between them; records of
  // one instant make no step, a file in any order gives a positive one).
  void GetInfoData() {
    eph_TAI_first = toGCRSdata(0).eph_TAI;
    eph_UTC_first = toGCRSdata(0).eph_UTC;
    eph_TAI_last = toGCRSdata(nEph - 1).eph_TAI;
    eph_UTC_last = toGCRSdata(nEph - 1).eph_UTC;
    search.Resize(nEph, 1);
    for (long k = 0; k < nEph; k++) search(k) = k;
    std::sort(&search(0), &search(0) + nEph,
              [this](long a, long b) { return Before(a, b) || (!Before(b, a) && a < b); });
    long double m = tgcrsc::NoIntervalYet;
    nSearch = 1;
    for (long i = 1, a = search(0); i < nEph; i++) {  // a: the record before b in the sorted order
      const long b = search(i);
      const long double d =
          (toGCRSdata(b).eph_UTC - toGCRSdata(a).eph_UTC) + (facts(b).taiMinusUtc - facts(a).taiMinusUtc);
      if (d > 0 && d < m) m = d;
      if (Before(search(nSearch - 1), b)) search(nSearch++) = b;  // a record of another epoch or window
      a = b;
    }
    long double r = roundl(m);
    if (std::fabs(m - r) < tgcrsc::WholeSecondTol) m = r;
    Interval = m;
  }

  // Warns for each record that an earlier record of the file takes the place
  // of at an instant both could serve, asking RecordOf, which serves the rows.
  // Epochs lie on tenths of a second, and so do their instants in TAI (every
  // time scale of the epochs differs from TAI by whole seconds); a record can
  // serve only the tenths within its window, two at most. A record that keeps
  // none of its tenths is not used; one that keeps some serves those, and the
  // warning says so. Each tenth is asked once: thousands of distinct records
  // within a tenth of one instant would otherwise each search through all the
  // others.
  void WarnDuplicates() {
    std::map<std::pair<uint32_t, long double>, long> asked;  // the record of each tenth asked, by day and second
    for (long k = 0; k < nEph; k++) {
      const mjd& e = toGCRSdata(k).eph_TAI;
      bool served = false;
      long taker = -1;  // the record that takes the first of its tenths it loses
      mjd lost;         // that tenth
      const long double first = floorl(e.GetSecond() * tcns::TENTHS_PER_SECOND);
      for (long double m = first; m <= first + 1; m++) {  // the tenths either side of the epoch
        const mjd tenth = SeriesEpoch(mjd(e.GetMJDay(), 0), m, tgcrsc::Tenth);  // made as the rows' epochs are
        if (!Holds(k, tenth, 0)) continue;
        const auto key = std::make_pair(tenth.GetMJDay(), tenth.GetSecond());
        auto it = asked.find(key);
        if (it == asked.end()) it = asked.emplace(key, RecordOf(tenth, 0)).first;
        const long s = it->second;
        if (s == k) served = true;
        else if (taker == -1) {
          taker = s;
          lost = tenth;
        }
      }
      if (taker != -1) WarnDuplicate(k, taker, served, lost);
    }
  }

  // The warning of record k, one of whose tenths record j takes (lines: two
  // header lines before record 0).
  void WarnDuplicate(long k, long j, bool served, const mjd& tenth) {
    char sdate[64], sshared[64], msg[384];
    const char* d = BareUtcText(k, toGCRSdata(k).eph_UTC, 3, sdate);
    if (!served) {
      snprintf(msg, sizeof msg,
               "Line %ld of ITRS>GCRS matrix file: epoch >%s< UTC DUPLICATES line %ld - record NOT used!", k + 3, d,
               j + 3);
    } else {
      // the shared instant in UTC: the record's UTC epoch moved as far as the tenth lies from its TAI epoch
      mjd shared = toGCRSdata(k).eph_UTC;
      shared += tenth - toGCRSdata(k).eph_TAI;
      snprintf(msg, sizeof msg,
               "Line %ld of ITRS>GCRS matrix file: epoch >%s< UTC SHARES the instant >%s< UTC with line %ld, which "
               "serves it - record used at its other instants only!",
               k + 3, d, BareUtcText(k, shared, 1, sshared), j + 3);
    }
    ProgramWarning("Function:   toGCRS::ReadFile()", msg);
  }
};
