// The epoch search of the rotation file: on the real 30 s file and on files out
// of order or with a record repeated, the record chosen (or none) is the first
// in file order within the window (SelectTol), as a scan finds it, and the
// interval is the smallest step of the instants.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "igsforms/toGCRS.h"

namespace {

const std::string kFile = std::string(MORVI_TEST_DATA) + "/gcrs/GCRS_20231890_30S_GPST.txt";

std::vector<std::string> Lines(const std::string& f) {
  std::ifstream in(f);
  std::vector<std::string> v;
  std::string s;
  while (std::getline(in, s)) v.push_back(s);
  return v;
}

std::string Write(const std::string& tag, const std::vector<std::string>& lines) {
  std::string name = ::testing::TempDir() + "gcrs_search_" + std::to_string(getpid()) + "_" + tag;
  std::ofstream out(name);
  for (const auto& l : lines) out << l << "\n";
  return name;
}

// The record a scan from the first one picks for t (GPS time, 19 s behind TAI),
// -1 for none.
long Scan(toGCRS& g, const mjd& t) {
  for (long k = 0; k < g.GetNEph(); k++)
    if (std::fabs((t - g.GetRecord(k).eph_TAI) + 19.0L) < tgcrsc::SelectTol) return k;
  return -1;
}

// The record SetEpoch picked: the one whose matrix turns (1, 2, 3) as it did.
long Picked(toGCRS& g, mjd t) {
  g.SetEpoch(t);
  if (!g.IsValidEpoch()) return -1;
  xyz in(1, 2, 3), out;
  g.Rotate(in, out);
  for (long k = 0; k < g.GetNEph(); k++) {
    const toGCRSmatrix& m = g.GetRecord(k);
    if (out.GetX() == m.R11 * 1 + m.R12 * 2 + m.R13 * 3 && out.GetY() == m.R21 * 1 + m.R22 * 2 + m.R23 * 3 &&
        out.GetZ() == m.R31 * 1 + m.R32 * 2 + m.R33 * 3 && std::fabs((t - m.eph_TAI) + 19.0L) < tgcrsc::SelectTol)
      return k;
  }
  return -2;
}

void Compare(const std::string& file, long& compared) {
  toGCRS g;
  g.SetFile(file.c_str());
  g.ReadFile();
  EXPECT_EQ(g.GetInterval(), 30.0L) << file;  // the smallest step of the instants, whatever the order
  mjd t0 = g.GetRecord(0).eph_TAI;  // the earliest record, as GPS time
  for (long k = 1; k < g.GetNEph(); k++)
    if (g.GetRecord(k).eph_TAI < t0) t0 = g.GetRecord(k).eph_TAI;
  t0 -= 19.0L;
  // on records, 0.05 s and 0.0999 s from them, exactly 0.1 s off, between them,
  // before the first and after the last
  for (long double off : {0.0L, 0.05L, -0.05L, 0.0999L, -0.0999L, 0.1L, -0.1L, 0.1001L, 7.5L, 15.0L}) {
    for (long k = -3; k < g.GetNEph() + 3; k += (k < 5 || k > g.GetNEph() - 5) ? 1 : 97) {
      mjd t = t0;
      t += 30.0L * k + off;
      ASSERT_EQ(Picked(g, t), Scan(g, t)) << file << " k " << k << " offset " << static_cast<double>(off);
      compared++;
    }
  }
}

}  // namespace

TEST(ToGCRSSearch, ChosenRecordIsTheFirstWithinTheWindowInFileOrder) {
  std::ostringstream sink;  // warnings of epochs without a record
  std::streambuf* err = std::cerr.rdbuf(sink.rdbuf());
  long compared = 0;
  Compare(kFile, compared);
  std::vector<std::string> l = Lines(kFile);
  // records out of order: two swapped
  std::vector<std::string> swapped = l;
  std::swap(swapped[10], swapped[400]);
  Compare(Write("swapped", swapped), compared);
  // a record repeated right after itself, the copy with the matrix of another
  // record: the first of the two is chosen, and the copy is told as not used
  std::vector<std::string> repeated = l;
  repeated.insert(repeated.begin() + 50, l[49].substr(0, 42) + l[60].substr(42));
  Compare(Write("repeated", repeated), compared);
  EXPECT_NE(sink.str().find("Line 51 of ITRS>GCRS matrix file: epoch >2023-07-08/00:23:12.000< UTC DUPLICATES line 50"),
            std::string::npos);
  // the file backwards
  std::vector<std::string> backwards = {l[0], l[1]};
  for (size_t k = l.size() - 1; k >= 2; k--) backwards.push_back(l[k]);
  Compare(Write("backwards", backwards), compared);
  // The MJDs rounded to 10 decimals, rounded twice (the 12 decimals are up to 0.32 us
  // off the instants), then again to 9; apart from that to 7 and then 6, the UTC
  // seconds kept to 3 decimals (line 19 moved 0.0464 s, more than half a unit of
  // 0.0864 s): the file is read, an epoch a tenth from a record's instant takes
  // no record, the record's own epoch takes it.
  char mjdText[32];
  for (const std::vector<int>& chain : {std::vector<int>{10, 9}, std::vector<int>{7, 6}}) {
    std::vector<std::string> r = l;
    for (int places : chain) {
      for (size_t k = 2; k < r.size(); k++)
        r[k].replace(0, r[k].find(' '), mjdText,
                     snprintf(mjdText, sizeof mjdText, "%.*Lf", places, strtold(r[k].c_str(), nullptr)));
      toGCRS g;
      g.SetFile(Write("rounded" + std::to_string(places), r).c_str());
      g.ReadFile();
      for (long k = 0; k < 3 * g.GetNEph(); k++) {  // a tenth before, on and a tenth after record k / 3
        mjd t = ymdhms2mjd(ymdhms(2023, 7, 8, 0, 0, 0));  // GPS time of record 0
        t += 30.0L * (k / 3) + 0.1L * (k % 3 - 1);
        EXPECT_EQ(Picked(g, t), k % 3 == 1 ? k / 3 : -1) << places << " decimals, " << k;
      }
    }
  }
  std::cerr.rdbuf(err);
  EXPECT_GT(compared, 1000);
}

