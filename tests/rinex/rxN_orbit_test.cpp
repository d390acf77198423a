// Broadcast orbits and clocks: real records against precise orbits on two days,
// the BeiDou GEO reference positions, velocities against position differences,
// the GLONASS integration, the SBAS broadcast model, the clocks, Kepler at e = 0,
// record choice, the interval warning and the light-time entry; real NavIC records
// against the algorithm of the interface document, the interval limit and name of
// each system, the reach of a GLONASS record and Kepler's equation far from the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rinex/rx_fixture.h"

using namespace rxtest;

namespace {

// A navigation file of the test data, read once (integration step 30 s).
rxN& ReadOnce(const char* name) {
  static std::map<std::string, rxN> files;
  auto it = files.find(name);
  if (it != files.end()) return it->second;
  rxN& nav = files[name];
  nav.SetFile(Data(name).c_str());
  nav.ReadFile();
  nav.SetIntegrationStep(30);
  return nav;
}

rxN& Sept() { return ReadOnce("SEPT1890.23P"); }

rSat Sat(const char* id) {
  rSat s;
  s = id;
  return s;
}

long double Dist(const xyz& a, const xyz& b) {
  xyz d = a - b;
  return d.GetLength();
}

// Distance (s) from ceph to the nearest record of sat, as the record choice sees it.
long double NearestRecord(rxN& nav, rSat& sat, mjd& ceph) {
  long double best = 1e30L;
  const GNSSsys* sys = gnss::Of(sat.GetISys());
  if (sys->kepler) {
    myList<rxENavDataKE>& l = nav.GetKeplerRecords(sys->letter);
    for (long i = 0; i < l.Length(); i++)
      if (l(i).Sat == sat) best = std::min(best, std::fabs(ceph - l(i).eph));
  } else {
    myList<rxENavDataNI>& l = nav.GetStateRecords(sys->letter);
    for (long i = 0; i < l.Length(); i++)
      if (l(i).Sat == sat) best = std::min(best, std::fabs(ceph - l(i).eph));
  }
  return best;
}

struct Stat {
  int n = 0;
  double sum2 = 0, max = 0;
};

// Calls fn(epoch, satellite, position (m), clock (s, 1e30 where absent)) for each
// position line of an SP3 file (positions in km, clocks in microseconds, GPS time)
// that gives a position.
template <class F>
void ForEachPrecise(const std::string& sp3, F fn) {
  std::ifstream in(sp3);
  std::string l;
  mjd ep;
  while (std::getline(in, l)) {
    if (l.compare(0, 2, "* ") == 0) {
      int y, mo, d, h, mi;
      double s;
      sscanf(l.c_str() + 2, "%d %d %d %d %d %lf", &y, &mo, &d, &h, &mi, &s);
      ep = Epoch(y, mo, d, h, mi, s);
      continue;
    }
    if (l[0] != 'P' || l.size() < 46) continue;
    rSat sat = Sat(l.substr(1, 3).c_str());
    const double X = atof(l.substr(4, 14).c_str()) * 1000, Y = atof(l.substr(18, 14).c_str()) * 1000,
                 Z = atof(l.substr(32, 14).c_str()) * 1000;
    if (X == 0 && Y == 0 && Z == 0) continue;  // no position at this epoch
    const double C = l.size() >= 60 ? atof(l.substr(46, 14).c_str()) : 999999.999999;
    fn(ep, sat, xyz(X, Y, Z), C < 999999 ? C * 1e-6 : 1e30);
  }
}

// Compares every satellite of the SP3 file with the broadcast orbit where the
// chosen record lies within 30 min (GLONASS 15 min).
std::map<std::string, Stat> Compare(rxN& nav, const std::string& sp3) {
  std::map<std::string, Stat> st;
  ForEachPrecise(sp3, [&](mjd& ep, rSat& sat, const xyz& precise, double) {
    if (!nav.Check4Sat(sat)) return;
    if (NearestRecord(nav, sat, ep) > (sat.isGLNSat() ? 900 : 1800)) return;
    xyz x, v;
    nav.CalcSatPosition(sat, ep, x, v);
    const double d = static_cast<double>(Dist(x, precise));
    std::string key(1, sat.GetISys());
    const int p = sat.GetSPrn();
    if (sat.isBDSSat()) key += (p <= 5 || p >= 59) ? " GEO" : " MEO/IGSO";
    Stat& s = st[key];
    s.n++;
    s.sum2 += d * d;
    s.max = std::max(s.max, d);
  });
  return st;
}

void CheckDay(const char* day, rxN& nav, const std::string& sp3, const char* systems) {
  std::map<std::string, Stat> st = Compare(nav, sp3);
  for (auto& kv : st)
    printf("[ %s ] %-12s n = %4d  RMS = %6.3f m  max = %6.3f m\n", day, kv.first.c_str(), kv.second.n,
           std::sqrt(kv.second.sum2 / kv.second.n), kv.second.max);
  for (const char* k = systems; *k; k++) {
    const std::string key(1, *k);
    for (std::string sub : {std::string(""), std::string(" MEO/IGSO"), std::string(" GEO")}) {
      if (*k != 'C' && !sub.empty()) continue;
      if (*k == 'C' && sub.empty()) continue;
      if (*k == 'C' && sub == " GEO" && st.count("C GEO") == 0) continue;  // no GEO in the SP3 file
      const std::string name = key + sub;
      ASSERT_GE(st[name].n, 10) << day << " " << name;
      const double rms = std::sqrt(st[name].sum2 / st[name].n);
      const double limit = *k == 'R' ? 4.0 : (sub == " GEO" ? 25.0 : 3.0);
      EXPECT_LT(rms, limit) << day << " " << name;
      if (*k != 'R' && sub != " GEO") {
        EXPECT_LT(st[name].max, 20.0) << day << " " << name;
      }
    }
  }
}

// A Keplerian record line and its seven continuation lines from 29 values.
std::string KeplerRecord(const char* satEpoch, const double* v) {
  std::string s = satEpoch;
  char f[32];
  const int perLine[8] = {3, 4, 4, 4, 4, 4, 4, 2};
  int k = 0;
  for (int line = 0; line < 8; line++) {
    if (line > 0) s += "    ";
    for (int j = 0; j < perLine[line]; j++) {
      snprintf(f, sizeof f, "%19.12E", v[k++]);
      s += f;
    }
    s += "\n";
  }
  return s;
}

rxN ReadText(const std::string& tag, const std::string& text) {
  rxN nav;
  std::string name = WriteTemp(tag, text);
  nav.SetFile(name.c_str());
  nav.ReadFile();
  nav.SetIntegrationStep(30);
  return nav;
}

}  // namespace

TEST(rxNOrbit, BroadcastAgreesWithPreciseOrbitsOnTwoDays) {
  CheckDay("2023-189", Sept(), Data("COD0MGXFIN_20231890000_00-06h_15min.SP3"), "GREJC");
  rxN esbc;
  esbc.SetFile(Data("ESBC00DNK_R_20201770000_MN_00-12h.rnx").c_str());
  esbc.ReadFile();
  esbc.SetIntegrationStep(30);
  std::map<std::string, Stat> st = Compare(esbc, Data("Sta21114_00-12h_30min.sp3"));
  ASSERT_GE(st["C GEO"].n, 10);  // this SP3 file holds C01, C02, C04, C05, C60
  CheckDay("2020-177", esbc, Data("Sta21114_00-12h_30min.sp3"), "GREJC");
}

TEST(rxNOrbit, GalileoRecordFromItsToeAgainstThePreciseOrbit) {
  // Galileo records fit their orbit from TOE onwards and drift fast before it.
  // Over 2020-06-25 00-12 h (IAC orbit, every 30 min), every row of a satellite
  // whose records are healthy and of which a record lies at most 4 h before the
  // epoch: antenna phase centre against centre of mass, so about 0.9 m
  // apart (taking the nearest record instead: RMS 6.3 m, max 94 m).
  std::ostringstream sink;  // the warnings of the run
  std::streambuf* err = std::cerr.rdbuf(sink.rdbuf());
  rxN nav;
  nav.SetFile(Data("ESBC00DNK_R_20201770000_MN_00-12h.rnx").c_str());
  nav.ReadFile();
  myList<rxENavDataKE>& recs = nav.GetKeplerRecords('E');
  // the TOE of each record from its TOE and Galileo week (which runs with the GPS week)
  std::vector<mjd> toe;
  for (long i = 0; i < recs.Length(); i++)
    toe.push_back(GPSws2mjd(GPSws(static_cast<uint16_t>(recs(i).SYSW), recs(i).TOE)));
  Stat st;
  std::set<long> before;  // records used before their TOE: none of the satellite within 4 h before
  double e09 = -1;
  ForEachPrecise(Data("Sta21114_00-12h_30min.sp3"), [&](mjd& ep, rSat& sat, const xyz& precise, double) {
    if (!sat.isGALSat() || !nav.Check4Sat(sat)) return;
    bool healthy = true, earlier = false;
    long nearest = -1;
    for (long i = 0; i < recs.Length(); i++) {
      if (!(recs(i).Sat == sat)) continue;
      healthy = healthy && recs(i).SVHEALTH == 0;
      earlier = earlier || (ep - toe[i] >= 0 && ep - toe[i] <= 14400);
      if (nearest < 0 || std::fabs(ep - recs(i).eph) < std::fabs(ep - recs(nearest).eph)) nearest = i;
    }
    xyz x, v;
    nav.CalcSatPosition(sat, ep, x, v);
    if (!earlier && ep - toe[nearest] < 0) before.insert(nearest);
    if (!healthy || !earlier) return;
    const double d = static_cast<double>(Dist(x, precise));
    st.n++;
    st.sum2 += d * d;
    st.max = std::max(st.max, d);
    if (sat.GetSPrn() == 9 && ep == Epoch(2020, 6, 25, 6, 0, 0)) e09 = d;
  });
  std::cerr.rdbuf(err);
  ASSERT_GE(st.n, 300);
  EXPECT_LT(std::sqrt(st.sum2 / st.n), 2.0);
  EXPECT_LT(st.max, 10.0);
  // E09 at 06:00: the record of 02:00, 4.3 m off (the one of 09:30 is 94 m off).
  EXPECT_GE(e09, 0.0);
  EXPECT_LT(e09, 8.0);
  // Where no record lies before the epoch within 4 h, the nearest one is used,
  // with a warning once per record.
  const std::string w = sink.str();
  size_t told = 0;
  for (size_t p = w.find("USED BEFORE ITS REFERENCE EPOCH"); p != std::string::npos;
       p = w.find("USED BEFORE ITS REFERENCE EPOCH", p + 1))
    told++;
  EXPECT_GE(before.size(), 5u);
  EXPECT_EQ(told, before.size()) << w;
}

TEST(rxNOrbit, BdsGeoSatellitesMatchTheReferencePositions) {
  // Independent computation with the GEO formulas, record nearest the epoch.
  mjd ep = Epoch(2023, 7, 8, 3, 0, 0);
  struct Ref {
    const char* sat;
    double x, y, z;
  } refs[] = {{"C01", -34285030.20, 24531161.03, 757599.51}, {"C60", 7336738.08, 41508707.90, 908537.04}};
  for (const Ref& r : refs) {
    rSat s = Sat(r.sat);
    xyz x, v;
    Sept().CalcSatPosition(s, ep, x, v);
    EXPECT_NEAR(static_cast<double>(x.GetX()), r.x, 0.01) << r.sat;
    EXPECT_NEAR(static_cast<double>(x.GetY()), r.y, 0.01) << r.sat;
    EXPECT_NEAR(static_cast<double>(x.GetZ()), r.z, 0.01) << r.sat;
    EXPECT_LT(static_cast<double>(v.GetLength()), 120.0) << r.sat;
  }
}

TEST(rxNOrbit, VelocityIsTheRateOfThePosition) {
  // Central differences over +-0.5 s, 20 min from the records, every kind of orbit.
  struct Case {
    const char* sat;
    int h, m;
  } cases[] = {{"G19", 5, 40}, {"E03", 1, 0},  {"C01", 3, 20}, {"C60", 3, 20}, {"C08", 3, 20},
               {"C20", 3, 20}, {"J07", 5, 20}, {"R07", 4, 35}, {"S30", 4, 10}};
  for (const Case& c : cases) {
    rSat s = Sat(c.sat);
    mjd ep = Epoch(2023, 7, 8, c.h, c.m, 0), e0 = ep, e1 = ep;
    e0 += -0.5L;
    e1 += 0.5L;
    xyz x, v, x0, v0, x1, v1;
    Sept().CalcSatPosition(s, ep, x, v);
    Sept().CalcSatPosition(s, e0, x0, v0);
    Sept().CalcSatPosition(s, e1, x1, v1);
    ASSERT_TRUE(Sept().GetPositionStatus()) << c.sat;
    xyz diff = x1 - x0;
    EXPECT_LT(static_cast<double>(Dist(xyz(diff.GetX(), diff.GetY(), diff.GetZ()), v)), 1e-3) << c.sat;
    EXPECT_EQ(v.GetT(), 0.0L) << c.sat;
  }
}

TEST(rxNOrbit, RecordAtItsOwnEpochAndTheClockTerms) {
  rxN nav = ReadText("own", std::string(kHeader) + G19() + kR07 + kS30);
  xyz x, v;
  // GPS at the record epoch: t = 0, the clock is A0 plus the relativistic term.
  rSat g19 = Sat("G19");
  mjd eg = Epoch(2023, 7, 8, 6, 0, 0);
  nav.CalcSatPosition(g19, eg, x, v);
  EXPECT_NEAR(static_cast<double>(x.GetT() - nav.GetRelativity()), 3.409683704376E-04, 1e-19);
  EXPECT_NEAR(static_cast<double>(x.GetLength()), 26.56e6, 0.1e6);
  // Galileo at the epoch of a TOE takes that record (E08 at 04:00: the I/NAV one
  // of TOE 04:00, not that of 03:50): t = 0, the clock is af0 plus the term.
  rSat e08 = Sat("E08");
  mjd ee = Epoch(2023, 7, 8, 4, 0, 0);
  Sept().CalcSatPosition(e08, ee, x, v);
  EXPECT_NEAR(static_cast<double>(x.GetT() - Sept().GetRelativity()), -1.110011944547E-04, 1e-19);

  // GLONASS at its record epoch (04:15 UTC = 04:15:18 GPS): the record's own state
  // and the clock -TauN, with no relativistic term of its own (the broadcast
  // clock holds it) and no GLUT term of the header.
  rSat r07 = Sat("R07");
  mjd er = Epoch(2023, 7, 8, 4, 15, 18);
  nav.CalcSatPosition(r07, er, x, v);
  EXPECT_EQ(x.GetX(), 1000 * -1.578653662109E+04L);
  EXPECT_EQ(x.GetY(), 1000 * 1.564080419922E+04L);
  EXPECT_EQ(x.GetZ(), 1000 * 1.260640380859E+04L);
  EXPECT_EQ(v.GetX(), 1000 * 9.842853546143E-01L);
  EXPECT_EQ(v.GetZ(), 1000 * 2.993906974792E+00L);
  EXPECT_NEAR(static_cast<double>(x.GetT()), 5.969312041998E-05, 1e-19);
  EXPECT_EQ(nav.GetRelativity(), 0.0L);
  // 600 s later: -TauN + GammaN dt (the frequency term with its plus sign).
  mjd er600 = er;
  er600 += 600.0L;
  nav.CalcSatPosition(r07, er600, x, v);
  EXPECT_NEAR(static_cast<double>(x.GetT()), static_cast<double>(5.969312041998E-05L + 9.094947017729E-13L * 600),
              1e-19);
  EXPECT_EQ(nav.GetRelativity(), 0.0L);

  // SBAS: aGf0 + aGf1 dt, both with their own signs.
  std::string s30 = kS30;
  s30.replace(s30.find(" 0.000000000000E+00"), 19, " 2.000000000000E-11");
  rxN sb = ReadText("sbas", std::string(kPlainHeader) + s30);
  rSat sat30 = Sat("S30");
  mjd es = Epoch(2023, 7, 8, 4, 0, 0);
  sb.CalcSatPosition(sat30, es, x, v);
  EXPECT_NEAR(static_cast<double>(x.GetT() + sb.GetRelativity()), 3.566965460777E-07, 1e-19);
  EXPECT_EQ(x.GetY(), 1000 * 2.711700272000E+04L);
  mjd es300 = es;
  es300 += 300.0L;
  sb.CalcSatPosition(sat30, es300, x, v);
  EXPECT_NEAR(static_cast<double>(x.GetT() + sb.GetRelativity()), 3.566965460777E-07 + 2e-11 * 300, 1e-19);
  // The position and velocity are those of the quadratic model of the SBAS
  // message (position, velocity and acceleration of the record).
  const long double t = 300;
  xyz quad(1000 * (-3.226796040000E+04L - 1.320625000000E-03L * t + 0.5L * 3.750000000000E-08L * t * t),
           1000 * (2.711700272000E+04L - 7.206250000000E-04L * t + 0.5L * 1.250000000000E-08L * t * t),
           1000 * (-3.525840000000E+01L + 7.474000000000E-02L * t + 0.5L * 6.250000000000E-08L * t * t));
  EXPECT_LT(static_cast<double>(Dist(x, quad)), 1e-6);
  xyz quadV(1000 * (-1.320625000000E-03L + 3.750000000000E-08L * t), 1000 * (-7.206250000000E-04L + 1.250000000000E-08L * t),
            1000 * (7.474000000000E-02L + 6.250000000000E-08L * t));
  EXPECT_LT(static_cast<double>(Dist(v, quadV)), 1e-9);
}

TEST(rxNOrbit, GlonassClockAgainstPreciseClocksAndWithoutHeaderCorrections) {
  // The broadcast clock against the IAC precise clocks of 2020-06-25, where the
  // record lies within 15 min: the precise clock, which leaves out the periodic
  // relativistic effect, with -2 r.v / c^2 added, against Morvi's DT. The two
  // differ per satellite by a constant (the broadcast clock is relative to
  // GLONASS time, hardware delays); within each satellite the difference must not
  // follow -2 r.v / c^2, which the broadcast -TauN + GammaN dt already holds
  // (with the term subtracted once more the slope is 1.2 and the RMS 2.3 ns).
  rxN esbc;
  esbc.SetFile(Data("ESBC00DNK_R_20201770000_MN_00-12h.rnx").c_str());
  esbc.ReadFile();
  esbc.SetIntegrationStep(30);
  const long double c = 299792458.0L;
  std::map<std::string, std::vector<std::pair<double, double>>> bySat;  // (-2 r.v / c^2, residual), s
  ForEachPrecise(Data("Sta21114_00-12h_30min.sp3"), [&](mjd& ep, rSat& sat, const xyz&, double clk) {
    if (!sat.isGLNSat() || clk > 1 || !esbc.Check4Sat(sat) || NearestRecord(esbc, sat, ep) > 900) return;
    xyz x, v;
    esbc.CalcSatPosition(sat, ep, x, v);
    const long double rv = x.GetX() * v.GetX() + x.GetY() * v.GetY() + x.GetZ() * v.GetZ();
    const double rel = static_cast<double>(-2 * rv / (c * c));
    bySat[std::string(1, sat.GetISys()) + std::to_string(sat.GetSPrn())].push_back(
        {rel, static_cast<double>(x.GetT()) - (clk + rel)});
  });
  double sxy = 0, sxx = 0, syy = 0;
  int n = 0;
  for (auto& kv : bySat) {
    double mx = 0, my = 0;
    for (auto& p : kv.second) {
      mx += p.first / kv.second.size();
      my += p.second / kv.second.size();
    }
    for (auto& p : kv.second) {
      sxy += (p.first - mx) * (p.second - my);
      sxx += (p.first - mx) * (p.first - mx);
      syy += (p.second - my) * (p.second - my);
      n++;
    }
  }
  ASSERT_GE(n, 200);
  EXPECT_LT(std::fabs(sxy / sxx), 0.5) << "slope of the clock residual on -2 r.v / c^2";
  EXPECT_LT(std::sqrt(syy / n), 2.0e-9) << "RMS of the clock residual (s)";

  // The same records with and without the GLUT line of their header (-1.66e-7 s,
  // 50 m) give the same states: the clock -TauN + GammaN (t - tb) of the file's
  // values, relative to GLONASS time, with no header correction added.
  const std::string file = Data("BRDM00DLR_R_20130010000_01D_MN.rnx");
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), noGlut = text;
  const size_t at = noGlut.find("GLUT -1.6577541828e-07");
  ASSERT_NE(at, std::string::npos);
  noGlut.erase(at, noGlut.find('\n', at) + 1 - at);
  rxN with = ReadText("glut", text), without = ReadText("noglut", noGlut);
  ASSERT_TRUE(with.GetTimeInfo().GetIsbRU());
  ASSERT_FALSE(without.GetTimeInfo().GetIsbRU());
  struct Case {
    const char* sat;
    long double tauN, gammaN;  // -TauN (s) and GammaN of the record at 00:15 UTC
  } cases[] = {{"R01", -1.750094816089e-04L, 0}, {"R02", -3.537535667419e-04L, -1.818989403546e-12L}};
  for (const Case& k : cases) {
    rSat s = Sat(k.sat);
    for (long double dt : {0.0L, 300.0L, -600.0L}) {
      mjd e = Epoch(2013, 1, 1, 0, 15, 16);  // 00:15 UTC in GPS time (16 leap seconds)
      e += dt;
      xyz xa, va, xb, vb;
      with.CalcSatPosition(s, e, xa, va);
      without.CalcSatPosition(s, e, xb, vb);
      EXPECT_TRUE(xa == xb && xa.GetT() == xb.GetT() && va == vb) << k.sat << " " << static_cast<double>(dt);
      EXPECT_NEAR(static_cast<double>(xa.GetT()), static_cast<double>(k.tauN + k.gammaN * dt), 1e-19) << k.sat;
      EXPECT_EQ(with.GetRelativity(), 0.0L);
    }
  }
}

// Every SBAS record of S23, S26, S27 and S36 of two receivers' files of
// 2020-06-25 predicted from the record before it of the same satellite (60 to
// 900 s ahead; a file holding only that record): the broadcast model meets the
// next record within 0.5 m and 0.05 m/s (S23, S26 and S36 exactly, S27 within
// 0.2 m). Integrating the records with a force model as well counts gravity
// twice: 0.2 m (S23), 0.6 to 9 m (S26) and 5.4 m (S27) off.
TEST(rxNOrbit, SbasRecordsArePredictedByTheRecordBefore) {
  struct Rec {
    std::string sat, text;
    mjd epoch;
    long double pos[3], vel[3];
  };
  // A record: its four lines, the epoch of its first line, and the position and
  // velocity (km, km/s) of the continuation lines, read here from the text.
  auto readRecords = [](const std::string& file, std::string& header) {
    std::ifstream in(file);
    std::vector<Rec> recs;
    std::string line;
    while (std::getline(in, line)) {
      header += line + "\n";
      if (line.find("END OF HEADER") != std::string::npos) break;
    }
    while (std::getline(in, line)) {
      Rec r;
      r.sat = line.substr(0, 3);
      r.text = line + "\n";
      int y, mo, d, h, mi;
      double sec;
      std::istringstream(line.substr(4, 19)) >> y >> mo >> d >> h >> mi >> sec;
      r.epoch = Epoch(y, mo, d, h, mi, sec);
      for (int k = 0; k < 3; k++) {
        std::getline(in, line);
        r.text += line + "\n";
        r.pos[k] = std::stold(line.substr(4, 19));
        r.vel[k] = std::stold(line.substr(23, 19));
      }
      recs.push_back(r);
    }
    return recs;
  };
  std::map<std::string, double> worst;
  std::map<std::string, int> pairs;
  for (const char* file : {"MOJN00DNK_R_20201770000_SBAS.rnx", "ESBC00DNK_R_20201770000_S26.rnx"}) {
    std::string header;
    std::vector<Rec> recs = readRecords(Data(file), header);
    ASSERT_GT(recs.size(), 400u) << file;
    std::map<std::string, size_t> last;  // the record before, per satellite
    for (size_t i = 0; i < recs.size(); i++) {
      const Rec& b = recs[i];
      auto prev = last.find(b.sat);
      const bool first = (prev == last.end());
      const size_t ia = first ? 0 : prev->second;
      last[b.sat] = i;
      if (first) continue;
      const Rec& a = recs[ia];
      const long double dt = b.epoch - a.epoch;
      if (dt < 60 || dt > 900) continue;
      rxN nav = ReadText("sbas_pair", header + a.text);
      rSat sat = Sat(b.sat.c_str());
      mjd t = b.epoch;
      xyz x, v;
      nav.CalcSatPosition(sat, t, x, v);
      const double dp = static_cast<double>(Dist(x, xyz(1000 * b.pos[0], 1000 * b.pos[1], 1000 * b.pos[2])));
      const double dv = static_cast<double>(Dist(v, xyz(1000 * b.vel[0], 1000 * b.vel[1], 1000 * b.vel[2])));
      EXPECT_LT(dp, 0.5) << file << " " << b.text;
      EXPECT_LT(dv, 0.05) << file << " " << b.text;
      worst[b.sat] = std::max(worst[b.sat], dp);
      pairs[b.sat]++;
    }
  }
  for (const char* s : {"S23", "S26", "S27", "S36"}) EXPECT_GT(pairs[s], 250) << s;
  EXPECT_LT(worst["S23"], 0.001);
  EXPECT_LT(worst["S36"], 0.001);
  EXPECT_GT(worst["S27"], 0.01);  // the one satellite whose records the model does not meet exactly
}

TEST(rxNOrbit, GlonassIntegrationFullPartialAndBackwardSteps) {
  rxN nav = ReadText("glo", std::string(kPlainHeader) + kR07);
  rSat r07 = Sat("R07");
  const mjd e0 = Epoch(2023, 7, 8, 4, 15, 18);
  auto at = [&](long double dt, long double step, xyz& x, xyz& v) {
    mjd e = e0;
    e += dt;
    nav.SetIntegrationStep(step);
    nav.CalcSatPosition(r07, e, x, v);
  };
  // Each against a fine integration in steps of 0.25 s (an exact divisor of every dt).
  for (long double dt : {60.0L, 75.0L, 10.0L, -45.0L, -600.0L, 900.0L}) {
    xyz x, v, xf, vf;
    at(dt, 30, x, v);
    at(dt, 0.25L, xf, vf);
    EXPECT_LT(static_cast<double>(Dist(x, xf)), 1e-3) << static_cast<double>(dt);
    EXPECT_LT(static_cast<double>(Dist(v, vf)), 1e-6) << static_cast<double>(dt);
  }
  // 75 s as two steps of 30 and one of 15 equals three steps of 25.
  xyz a, va, b, vb;
  at(75, 30, a, va);
  at(75, 25, b, vb);
  EXPECT_LT(static_cast<double>(Dist(a, b)), 1e-4);
  // A remainder of at most 1e-10 s is no step: the same result to the last bit.
  xyz c, vc, d, vd;
  at(60, 30, c, vc);
  at(60 + 5e-11L, 30, d, vd);
  EXPECT_EQ(c.GetX(), d.GetX());
  EXPECT_EQ(vc.GetZ(), vd.GetZ());
  // Backwards and forwards again ends where it started, within the integration error.
  xyz back, vback;
  at(-900, 30, back, vback);
  std::string rec = "R07 2023 07 08 04 00 00 5.969312041998E-05 9.094947017729E-13 5.328000000000E+05\n";
  char f[128];
  snprintf(f, sizeof f, "    %19.12E%19.12E%19.12E%19.12E\n", static_cast<double>(back.GetX() / 1000),
           static_cast<double>(vback.GetX() / 1000), -3.725290298462E-09, 0.0);
  rec += f;
  snprintf(f, sizeof f, "    %19.12E%19.12E%19.12E%19.12E\n", static_cast<double>(back.GetY() / 1000),
           static_cast<double>(vback.GetY() / 1000), 0.0, 5.0);
  rec += f;
  snprintf(f, sizeof f, "    %19.12E%19.12E%19.12E%19.12E\n", static_cast<double>(back.GetZ() / 1000),
           static_cast<double>(vback.GetZ() / 1000), 0.0, 0.0);
  rec += f;
  rxN again = ReadText("glo2", std::string(kPlainHeader) + rec);
  again.SetIntegrationStep(30);
  xyz fw, vfw;
  mjd e1 = e0;
  again.CalcSatPosition(r07, e1, fw, vfw);
  EXPECT_LT(static_cast<double>(Dist(fw, xyz(1000 * -1.578653662109E+04L, 1000 * 1.564080419922E+04L,
                                              1000 * 1.260640380859E+04L))),
            0.01);
}

TEST(rxNOrbit, KeplerCircularOrbitAgreesWithTheClosedForm) {
  // e = 0, no harmonic terms, no rates: a circle of radius A in the plane of i0,
  // its node turning with -wE (t + toe).
  const double sqrtA = 5153.6, M0 = 0.3, W = 0.7, OM = 1.1, I0 = 0.96, toe = 540000;
  const double v[29] = {1e-4, 2e-12, 1e-19, 63, 0,   0, M0,  0, 0,   0, sqrtA, toe, 0, OM, 0,
                        I0,   0,     W,     0,  0,   1, 2269, 0, 2, 0,  0,     0,   532818, 4};
  rxN nav = ReadText("circ", std::string(kPlainHeader) + KeplerRecord("G05 2023 07 08 06 00 00", v));
  rSat g05 = Sat("G05");
  const long double GM = 3.986005e14L, wE = 7.2921151467e-5L, A = (long double)sqrtA * sqrtA;
  const long double n = std::sqrt(GM / A) / A;
  for (long double t : {0.0L, 1800.0L, -3000.0L, 7000.0L}) {
    mjd e = Epoch(2023, 7, 8, 6, 0, 0);
    e += t;
    xyz x, vel;
    nav.CalcSatPosition(g05, e, x, vel);
    const long double u = M0 + n * t + W, Om = OM - wE * t - wE * toe;
    const long double X = A * (std::cos(u) * std::cos(Om) - std::sin(u) * std::cos((long double)I0) * std::sin(Om));
    const long double Y = A * (std::cos(u) * std::sin(Om) + std::sin(u) * std::cos((long double)I0) * std::cos(Om));
    const long double Z = A * std::sin(u) * std::sin((long double)I0);
    EXPECT_LT(static_cast<double>(Dist(x, xyz(X, Y, Z))), 1e-6) << static_cast<double>(t);
    EXPECT_EQ(nav.GetRelativity(), 0.0L);
    EXPECT_NEAR(static_cast<double>(x.GetT()), 1e-4 + 2e-12 * (double)t + 1e-19 * (double)(t * t), 1e-18);
  }
}

TEST(rxNOrbit, RecordChoiceIntervalWarningAndMissingSatellites) {
  // Two G19 records 2 h either side of 06:00, the later one first in the file:
  // at 06:00 the earlier in the file (08:00) is taken.
  std::string late = G19();
  late.replace(0, strlen(kG19Line), "G19 2023 07 08 08 00 00 1.000000000000E-04 0.000000000000E+00 0.000000000000E+00\n");
  std::string early = G19();
  early.replace(0, strlen(kG19Line), "G19 2023 07 08 04 00 00 2.000000000000E-04 0.000000000000E+00 0.000000000000E+00\n");
  rxN nav = ReadText("tie", std::string(kPlainHeader) + late + early);
  rSat g19 = Sat("G19");
  xyz x, v;
  mjd six = Epoch(2023, 7, 8, 6, 0, 0);
  nav.CalcSatPosition(g19, six, x, v);
  EXPECT_NEAR(static_cast<double>(x.GetT() - nav.GetRelativity()), 1.0e-4, 1e-19);
  mjd four30 = Epoch(2023, 7, 8, 4, 30, 0);
  nav.CalcSatPosition(g19, four30, x, v);
  EXPECT_NEAR(static_cast<double>(x.GetT() - nav.GetRelativity()), 2.0e-4, 1e-19);

  // The GPS limit of 7200 s: no warning at it, a warning just past it.
  rxN one = ReadText("one", std::string(kPlainHeader) + G19());
  auto warn = [&](long double dt) {
    return RunCaptured([&] {
      mjd e = six;
      e += dt;
      xyz a, b;
      one.CalcSatPosition(g19, e, a, b);
    });
  };
  EXPECT_EQ(warn(7200).err, "");
  EXPECT_EQ(warn(-7200).err, "");
  EXPECT_EQ(warn(7200.1L).err,
            Warning("Function:   rxN::CalcSatPosition(rSat&,mjd&,xyz&,xyz&)",
                    "GPS satellite G19: Calculation epoch [ 2023-07-08/08:00:00.1] NOT in epoch interval "
                    "[ 2023-07-08/06:00:00] of input NAVIGATION file (dt =  02:00:00.1)"));
  CaptureResult before = warn(-7200.1L);
  EXPECT_NE(before.err.find("[ 2023-07-08/03:59:59.9] NOT in epoch interval"), std::string::npos) << before.err;
  EXPECT_NE(before.err.find("(dt = -02:00:00.1) ####"), std::string::npos) << before.err;
  EXPECT_EQ(before.exitCode, 0);
  // Epochs years away: every hour is shown, none lost to the 16 bits of the split.
  CaptureResult later = warn(Epoch(2031, 1, 1, 0, 0, 0) - six);
  EXPECT_NE(later.err.find("[ 2031-01-01/00:00:00] NOT in epoch interval [ 2023-07-08/06:00:00] of input "
                           "NAVIGATION file (dt =  65610:00:00.0) ####"),
            std::string::npos)
      << later.err;
  CaptureResult earlier = warn(Epoch(1990, 1, 1, 0, 0, 30.5L) - six);
  EXPECT_NE(earlier.err.find("(dt = -293789:59:29.5) ####"), std::string::npos) << earlier.err;
  CaptureResult carry = warn(65535 * 3600.0L + 3599.99999999997L);  // seconds round up into hour 65536
  EXPECT_NE(carry.err.find("(dt =  65536:00:00.0) ####"), std::string::npos) << carry.err;

  // A satellite without records: zero state, no status; 0 from the light-time entry.
  rSat g05 = Sat("G05");
  x.Set(1, 2, 3, 4);
  v.Set(5, 6, 7);
  one.CalcSatPosition(g05, six, x, v);
  EXPECT_TRUE(x == xyz(0, 0, 0, 0));
  EXPECT_TRUE(v == xyz(0, 0, 0, 0));
  EXPECT_FALSE(one.GetPositionStatus());
  EXPECT_FALSE(one.GetTimeStatus());
  xyz rec(4e6, 1e6, 4.8e6);
  EXPECT_EQ(one.CalcSatPosition(g05, six, rec, x, v), 0.0L);

  // GLONASS and SBAS need a step set, above 0; the test comes before the search.
  rxN nostep;
  std::string name = WriteTemp("nostep", std::string(kPlainHeader) + G19());
  nostep.SetFile(name.c_str());
  nostep.ReadFile();
  CaptureResult r = RunCaptured([&] {
    rSat r01 = Sat("R01");
    nostep.CalcSatPosition(r01, six, x, v);
  });
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, Error("Function:   rxN::CalcSatPosition(rSat&,mjd&,xyz&,xyz&)",
                         "Interpolation PARAMETERS (numerical interpolation step) NOT SET for GLONAS "
                         "satellite R01 position determination!"));
  CaptureResult z = RunCaptured([&] {
    rSat s30 = Sat("S30");
    nostep.SetIntegrationStep(0);
    nostep.CalcSatPosition(s30, six, x, v);
  });
  // A GLONASS step below a millisecond multiplies the work for nothing: refused
  // (after the interval warning). SBAS orbits do not use the step.
  CaptureResult tiny = RunCaptured([&] {
    rxN glo = ReadText("tiny", std::string(kPlainHeader) + kR07 + kS30);
    rSat r07 = Sat("R07");
    glo.SetIntegrationStep(1e-4L);
    rSat s30 = Sat("S30");
    glo.CalcSatPosition(s30, six, x, v);
    glo.CalcSatPosition(r07, six, x, v);
  });
  const std::string frame =
      Error("Function:   rxN::cSatPosNumInteg(rNav&,mjd&,xyz&,xyz&)",
            "Numerical integration step 1.000e-04 s TOO SMALL for GLONAS satellite R07 position determination - "
            "AT LEAST 0.001 s!");
  EXPECT_EQ(tiny.exitCode, 1);
  ASSERT_GE(tiny.err.size(), frame.size());
  EXPECT_EQ(tiny.err.substr(tiny.err.size() - frame.size()), frame) << tiny.err;
  size_t warnings = 0;
  for (size_t p = tiny.err.find("Warning ->"); p != std::string::npos; p = tiny.err.find("Warning ->", p + 1))
    warnings++;
  EXPECT_EQ(warnings, 3u) << tiny.err;  // S30 and R07 records 2 h away, S30's flagged unhealthy (63)
  // A GLONASS record serves epochs up to 3 days away (a second more gets no
  // state): beyond, the epoch has no position and no clock, and the first such
  // epoch is told once per record, without the interval warning; the run goes on.
  auto glonassAt = [&](const char* year, std::vector<mjd> epochs) {
    return RunCaptured([&, year, epochs]() mutable {
      std::string r = kR07;
      r.replace(4, 4, year);
      rxN glo = ReadText("years", std::string(kPlainHeader) + r);
      rSat r07 = Sat("R07");
      for (mjd& t : epochs) {
        glo.CalcSatPosition(r07, t, x, v);
        printf("%d %.3f %.3e|", glo.GetPositionStatus(), static_cast<double>(x.GetLength()),
               static_cast<double>(x.GetT()));
      }
    });
  };
  const mjd r07epoch = Epoch(2023, 7, 8, 4, 15, 18);  // 04:15 UTC
  mjd after = r07epoch, earlier3d = r07epoch, earlier4d = r07epoch;
  after += 3 * 86400.0L;
  earlier3d += -3 * 86400.0L - 1;
  earlier4d += -4 * 86400.0L;
  const std::string where = "Function:   rxN::CalcSatPosition(rSat&,mjd&,xyz&,xyz&)";
  CaptureResult years = glonassAt("2029", {six, after});
  EXPECT_EQ(years.exitCode, 0);
  EXPECT_EQ(years.out, "0 0.000 0.000e+00|0 0.000 0.000e+00|");
  EXPECT_EQ(years.err, Warning(where.c_str(), "GLONASS satellite R07: Calculation epoch [ 2023-07-08/06:00:00] MORE "
                                              "THAN 3 DAYS FROM the nearest record [ 2029-07-08/04:15:18] of input "
                                              "NAVIGATION file - NO POSITION AND NO CLOCK there and farther out!"));
  CaptureResult edge = glonassAt("2023", {after, earlier3d, earlier4d});
  EXPECT_EQ(edge.exitCode, 0);
  EXPECT_EQ(edge.out.substr(0, 2), "1 ") << edge.out;
  EXPECT_NE(edge.out.find("|0 0.000 0.000e+00|0 0.000 0.000e+00|"), std::string::npos) << edge.out;
  EXPECT_NE(edge.err.find("Calculation epoch [ 2023-07-05/04:15:17] MORE THAN 3 DAYS FROM the nearest record "
                          "[ 2023-07-08/04:15:18]"),
            std::string::npos)
      << edge.err;
  EXPECT_EQ(edge.err.find("2023-07-04/"), std::string::npos) << edge.err;  // told once
  EXPECT_EQ(z.exitCode, 1);
  EXPECT_EQ(z.err, Error("Function:   rxN::CalcSatPosition(rSat&,mjd&,xyz&,xyz&)",
                         "Numerical integration step 0.000 s NOT valid for SBAS satellite S30 position "
                         "determination!"));
}

TEST(rxNOrbit, LightTimeEntryGivesTheStateAtTheTransmissionEpoch) {
  rSat g19 = Sat("G19");
  mjd rx = Epoch(2023, 7, 8, 5, 30, 0);
  xyz recv(4194424.0, 1162702.0, 4647245.0);  // a receiver in Europe (m)
  xyz x, v;
  const long double D = Sept().CalcSatPosition(g19, rx, recv, x, v);
  mjd tx = Sept().GetTransmissionEpoch();
  const long double c = 299792458.0L;
  EXPECT_GT(D, 19e6L);
  EXPECT_LT(D, 33e6L);
  EXPECT_NEAR(static_cast<double>(tx - rx), static_cast<double>(-D / c), 1e-11);
  // The state is the plain evaluation at that epoch, and the range is to the
  // receiver turned with the Earth over the travel time.
  xyz x2, v2;
  Sept().CalcSatPosition(g19, tx, x2, v2);
  EXPECT_TRUE(x == x2);
  xyz turned = recv.RotateZ((D / c) * 7.2921151467e-5L);
  EXPECT_NEAR(static_cast<double>(Dist(turned, x)), static_cast<double>(D), 1e-5);
}

TEST(rxNOrbit, OrbitIsPropagatedFromToeAndTheClockFromTheRecordLine) {
  // The same circular orbit as above, its record line 120 s before TOE (and,
  // for a week end, a record line on Saturday 23:58 with TOE 0 of the next week):
  // the position follows TOE, the clock the epoch of the line.
  const double sqrtA = 5153.6, M0 = 0.3, W = 0.7, OM = 1.1, I0 = 0.96;
  const long double GM = 3.986005e14L, wE = 7.2921151467e-5L, A = (long double)sqrtA * sqrtA;
  const long double n = std::sqrt(GM / A) / A;
  struct Case {
    const char* line;
    double toe;
    int y, mo, d, h, mi;  // the epoch of TOE
  } cases[] = {{"G05 2023 07 08 05 58 00", 540000, 2023, 7, 8, 6, 0},
               {"G05 2023 07 08 23 58 00", 0, 2023, 7, 9, 0, 0}};
  for (const Case& c : cases) {
    const double v[29] = {1e-4, 2e-12, 1e-19, 63, 0, 0, M0, 0, 0, 0, sqrtA, c.toe, 0, OM, 0,
                          I0,   0,     W,     0,  0, 1, 2269, 0, 2, 0, 0, 0, 532818, 4};
    rxN nav = ReadText("toe", std::string(kPlainHeader) + KeplerRecord(c.line, v));
    rSat g05 = Sat("G05");
    for (long double t : {0.0L, 600.0L, -900.0L}) {
      mjd e = Epoch(c.y, c.mo, c.d, c.h, c.mi, 0);
      e += t;
      xyz x, vel;
      nav.CalcSatPosition(g05, e, x, vel);
      const long double u = M0 + n * t + W, Om = OM - wE * t - wE * c.toe;
      const long double X = A * (std::cos(u) * std::cos(Om) - std::sin(u) * std::cos((long double)I0) * std::sin(Om));
      const long double Y = A * (std::cos(u) * std::sin(Om) + std::sin(u) * std::cos((long double)I0) * std::cos(Om));
      const long double Z = A * std::sin(u) * std::sin((long double)I0);
      EXPECT_LT(static_cast<double>(Dist(x, xyz(X, Y, Z))), 1e-6) << c.line << " " << static_cast<double>(t);
      const double tc = static_cast<double>(t) + 120.0;
      EXPECT_NEAR(static_cast<double>(x.GetT()), 1e-4 + 2e-12 * tc + 1e-19 * tc * tc, 1e-18) << c.line;
    }
  }
}

namespace {

// A Keplerian broadcast record as the interface documents of GPS and NavIC list
// it (IS-GPS-200 20.3.3.4.3, IRNSS SPS ICD 6.2.1): clock epoch toc and orbit
// epoch toe in seconds of week.
struct IcdRecord {
  long double toc, af0, af1, af2;
  long double crs, dn, m0, cuc, e, cus, sqrtA, toe, cic, omega0, cis, i0, crc, w, omegaDot, idot;
};

// Position (m, Earth-fixed) and clock correction (s) of a record at t seconds of
// the week, by the user algorithm of the interface documents (GM and Earth
// rotation of GPS and NavIC), Kepler's equation solved by Newton's method; t
// taken within half a week of toe, or as it stands (seconds from the week of toe).
xyz IcdPosition(const IcdRecord& k, long double t, bool inWeek = true) {
  const long double GM = 3.986005e14L, wE = 7.2921151467e-5L, F = -4.442807633e-10L;
  const long double A = k.sqrtA * k.sqrtA;
  long double tk = t - k.toe;
  if (inWeek && tk > 302400) tk -= 604800;
  if (inWeek && tk < -302400) tk += 604800;
  const long double n = std::sqrt(GM / (A * A * A)) + k.dn;
  const long double M = k.m0 + n * tk;
  long double E = M;
  for (int i = 0; i < 50; i++) {
    const long double dE = (E - k.e * std::sin(E) - M) / (1 - k.e * std::cos(E));
    E -= dE;
    if (std::fabs(dE) < 1e-17L) break;
  }
  const long double nu = std::atan2(std::sqrt(1 - k.e * k.e) * std::sin(E), std::cos(E) - k.e);
  const long double phi = nu + k.w;
  const long double s2 = std::sin(2 * phi), c2 = std::cos(2 * phi);
  const long double u = phi + k.cus * s2 + k.cuc * c2;
  const long double r = A * (1 - k.e * std::cos(E)) + k.crs * s2 + k.crc * c2;
  const long double i = k.i0 + k.cis * s2 + k.cic * c2 + k.idot * tk;
  const long double xp = r * std::cos(u), yp = r * std::sin(u);
  const long double Om = k.omega0 + (k.omegaDot - wE) * tk - wE * k.toe;
  const long double dt = t - k.toc;
  return xyz(xp * std::cos(Om) - yp * std::cos(i) * std::sin(Om), xp * std::sin(Om) + yp * std::cos(i) * std::cos(Om),
             yp * std::sin(i), k.af0 + k.af1 * dt + k.af2 * dt * dt + F * k.e * k.sqrtA * std::sin(E));
}

// The navigation file of DLR (merged broadcast records, RINEX 3.04) of 2023-03-14,
// a Tuesday of GPS week 2253: one satellite of each system and both NavIC ones.
rxN& Brdm() { return ReadOnce("BRDM00DLR_S_20230730000_trim.rnx"); }

// The header of a navigation file and the one record whose line begins with
// satEpoch (satellite and epoch as the file writes them).
std::string RecordAlone(const std::string& file, const char* satEpoch) {
  std::ifstream in(file);
  std::string line, text;
  bool inHeader = true, inRecord = false;
  while (std::getline(in, line)) {
    if (!inHeader && line[0] != ' ') inRecord = line.compare(0, strlen(satEpoch), satEpoch) == 0;
    if (inHeader || inRecord) text += line + "\n";
    if (inHeader) inHeader = line.find("END OF HEADER") == std::string::npos;
  }
  return text;
}

}  // namespace

TEST(rxNOrbit, NavicRecordsOfARealFileAgainstTheInterfaceDocument) {
  rxN& nav = Brdm();
  myList<rxENavDataKE>& recs = nav.GetKeplerRecords('I');
  ASSERT_EQ(recs.Length(), 6);  // I02 at 00:05:36, 00:20:48, 00:36:00; I03 at 00, 02, 04 h
  // The values of two records as the file writes them (blank fields are spares).
  const IcdRecord i02{172800 + 1248,        1.055118627846e-04L,  -2.944489096990e-11L, 0,
                      6.484375000000e+02L,  3.075842406897e-09L,  2.713218441993e+00L,  2.106279134750e-05L,
                      1.999343046919e-03L,  1.127645373344e-05L,  6.493340850830e+03L,  1.740480000000e+05L,
                      -1.937150955200e-07L, 1.592776739693e+00L,  -7.078051567078e-08L, 5.066117682879e-01L,
                      -2.743125000000e+02L, 3.064451553999e+00L,  -2.774401279235e-09L, -4.507330605555e-10L};
  const IcdRecord i03{172800 + 7200,        -6.419378332794e-04L, -2.739852789091e-11L, 0,
                      3.018125000000e+02L,  1.395915288332e-08L,  2.839436490338e+00L,  9.816139936447e-06L,
                      1.771918497980e-03L,  -8.977949619293e-06L, 6.493398971558e+03L,  1.800000000000e+05L,
                      2.272427082062e-07L,  -8.847212411280e-01L, -1.527369022369e-07L, 6.223439592382e-02L,
                      2.830625000000e+02L,  5.389731210224e-02L,  -1.294768218008e-08L, 4.775198906202e-10L};
  rxENavDataKE& r = recs(1);
  EXPECT_EQ(r.Sat.GetISys(), 'I');
  EXPECT_EQ(r.Sat.GetSPrn(), 2);
  EXPECT_EQ(r.XODE, 162);
  EXPECT_EQ(r.TOE, 174048);
  EXPECT_EQ(r.SYSW, 2253);
  EXPECT_EQ(r.DMY1, 0);
  EXPECT_EQ(r.TGD1, -1.862645149231e-09L);
  EXPECT_EQ(r.TODD, 174252);
  EXPECT_EQ(r.GetDiff2GPSTime(), 0);  // NavIC time runs with GPS time

  // Each record where it is the nearest: position to 0.1 mm, clock to 1e-15 s,
  // velocity against the difference of the positions 0.5 s either side.
  struct Case {
    const char* sat;
    const IcdRecord* rec;
    long double dt;
  } cases[] = {{"I02", &i02, 0}, {"I02", &i02, 300}, {"I02", &i02, -450}, {"I03", &i03, 0},
               {"I03", &i03, 1800}, {"I03", &i03, -3000}, {"I03", &i03, 3600}};
  for (const Case& c : cases) {
    rSat s = Sat(c.sat);
    const long double sow = c.rec->toc + c.dt;
    mjd e(60017, sow - 172800);
    xyz x, v;
    nav.CalcSatPosition(s, e, x, v);
    const xyz want = IcdPosition(*c.rec, sow);
    const xyz d = x - want;
    EXPECT_LT(static_cast<double>(xyz(d.GetX(), d.GetY(), d.GetZ()).GetLength()), 1e-4)
        << c.sat << " " << static_cast<double>(c.dt);
    EXPECT_NEAR(static_cast<double>(x.GetT()), static_cast<double>(want.GetT()), 1e-15) << c.sat;
    const xyz rate = (IcdPosition(*c.rec, sow + 0.5L) - IcdPosition(*c.rec, sow - 0.5L));
    EXPECT_LT(static_cast<double>(Dist(xyz(rate.GetX(), rate.GetY(), rate.GetZ()), v)), 1e-4) << c.sat;
  }

  // IRNSS-1C (I03) is geostationary at 83 deg east.
  rSat i03sat = Sat("I03");
  mjd noon(60017, 7200);
  xyz x, v;
  nav.CalcSatPosition(i03sat, noon, x, v);
  EXPECT_NEAR(static_cast<double>(std::atan2(x.GetY(), x.GetX()) * 180 / pi), 83.0, 0.5);
  EXPECT_NEAR(static_cast<double>(x.GetLength()), 42164e3, 100e3);

  // A record carried to the epoch of the next record of its satellite agrees
  // with that record, as far as the broadcast orbits of NavIC do (metres).
  const char* pairs[][2] = {{"I02 2023 03 14 00 05 36", "I02 2023 03 14 00 20 48"},
                            {"I02 2023 03 14 00 20 48", "I02 2023 03 14 00 36 00"},
                            {"I03 2023 03 14 00 00 00", "I03 2023 03 14 02 00 00"},
                            {"I03 2023 03 14 02 00 00", "I03 2023 03 14 04 00 00"}};
  for (const auto& p : pairs) {
    rxN one = ReadText("navic0", RecordAlone(Data("BRDM00DLR_S_20230730000_trim.rnx"), p[0]));
    rxN next = ReadText("navic1", RecordAlone(Data("BRDM00DLR_S_20230730000_trim.rnx"), p[1]));
    rSat s = Sat(std::string(p[0], 3).c_str());
    mjd e = next.GetKeplerRecords('I')(0).eph;
    xyz xa, va, xb, vb;
    one.CalcSatPosition(s, e, xa, va);
    next.CalcSatPosition(s, e, xb, vb);
    const xyz d = xa - xb;
    EXPECT_LT(static_cast<double>(xyz(d.GetX(), d.GetY(), d.GetZ()).GetLength()), 20.0) << p[0];
    EXPECT_LT(std::fabs(static_cast<double>(d.GetT())), 5e-9) << p[0];
    EXPECT_LT(static_cast<double>(Dist(va, vb)), 0.01) << p[0];
  }
}

TEST(rxNOrbit, IntervalWarningOfEachSystemAtItsLimit) {
  // The last record of each satellite of the file (GPS time; GLONASS epochs are
  // UTC + 18 s, BeiDou ones BDT + 14 s) and the system's limit: no warning at
  // the limit, the warning with the system's name 0.1 s beyond it, after the
  // last record and before the first. The first use of a record flagged
  // unhealthy (S22, a placeholder of fixed position and health 1), and of a
  // Galileo record before its TOE, is told once besides.
  struct Case {
    const char* sat;
    const char* name;
    long double limit;
    int h, m, s;     // the last record
    int fh, fm, fs;  // the first record
    const char* later;
    const char* dt;
  } cases[] = {{"G01", "GPS", 7200, 4, 0, 0, 0, 0, 0, "06:00:00", "02:00:00.1"},
               {"R01", "GLONASS", 1800, 1, 45, 18, 0, 15, 18, "02:15:18", "00:30:00.1"},
               {"E01", "GALILEO", 14400, 0, 20, 0, 0, 0, 0, "04:20:00", "04:00:00.1"},
               {"C01", "BDS", 3600, 2, 0, 14, 0, 0, 14, "03:00:14", "01:00:00.1"},
               {"S22", "SBAS", 900, 0, 3, 44, 0, 0, 48, "00:18:44", "00:15:00.1"},
               {"J02", "QZSS", 3600, 2, 0, 0, 0, 0, 0, "03:00:00", "01:00:00.1"},
               {"I02", "NavIC", 3600, 0, 36, 0, 0, 5, 36, "01:36:00", "01:00:00.1"}};
  rxN& nav = Brdm();
  const char* where = "Function:   rxN::CalcSatPosition(rSat&,mjd&,xyz&,xyz&)";
  for (const Case& c : cases) {
    rSat s = Sat(c.sat);
    const mjd last = Epoch(2023, 3, 14, c.h, c.m, c.s), first = Epoch(2023, 3, 14, c.fh, c.fm, c.fs);
    // each in a process of its own, which starts with no record told of
    auto warn = [&](const mjd& from, std::vector<long double> dts) {
      return RunCaptured([&] {
        for (long double dt : dts) {
          mjd e = from;
          e += dt;
          xyz x, v;
          nav.CalcSatPosition(s, e, x, v);
        }
      });
    };
    char tl[16], tf[16];
    snprintf(tl, sizeof tl, "%02d:%02d:%02d", c.h, c.m, c.s);
    snprintf(tf, sizeof tf, "%02d:%02d:%02d", c.fh, c.fm, c.fs);
    const bool sbas = c.sat[0] == 'S', galileo = c.sat[0] == 'E';
    auto unhealthy = [&](const char* rec) {
      return sbas ? Warning(where, std::string("SBAS satellite S22: record of epoch [ 2023-03-14/") + rec +
                                       "] FLAGGED UNHEALTHY (health >1<) - computed all the same!")
                  : std::string();
    };
    const std::string beforeToe =
        galileo ? Warning(where, "GALILEO satellite E01: record of epoch [ 2023-03-14/00:00:00] USED BEFORE ITS "
                                 "REFERENCE EPOCH (TOE), first at calculation epoch [ 2023-03-13/20:00:00] - no earlier "
                                 "record within 04:00:00!")
                : std::string();
    EXPECT_EQ(warn(last, {c.limit}).err, unhealthy(tl)) << c.sat;
    EXPECT_EQ(warn(first, {-c.limit}).err, beforeToe + unhealthy(tf)) << c.sat;
    // once per record, not at every epoch it serves
    EXPECT_EQ(warn(first, {-c.limit, -c.limit + 60, 0}).err, beforeToe + unhealthy(tf)) << c.sat;
    CaptureResult after = warn(last, {c.limit + 0.1L});
    EXPECT_EQ(after.err, Warning(where, std::string(c.name) + " satellite " + c.sat + ": Calculation epoch [ 2023-03-14/" +
                                            c.later + ".1] NOT in epoch interval [ 2023-03-14/" + tl +
                                            "] of input NAVIGATION file (dt =  " + c.dt + ")") +
                             unhealthy(tl));
    EXPECT_EQ(after.exitCode, 0);
    CaptureResult before = warn(first, {-c.limit - 0.1L});
    EXPECT_EQ(before.err.find(std::string("\n#### ") + where + ": Warning -> " + c.name + " satellite " + c.sat +
                              ": Calculation epoch ["),
              0u)
        << before.err;
    EXPECT_NE(before.err.find(std::string("(dt = -") + c.dt + ") ####"), std::string::npos) << before.err;
    EXPECT_EQ(before.err.find("USED BEFORE ITS REFERENCE EPOCH") != std::string::npos, galileo) << before.err;
  }
}

TEST(rxNOrbit, UnhealthyRecordsAreToldOnceAndComputedAllTheSame) {
  // Real records, flagged in their files or with the health field written in:
  // the rows are those of the same record with health 0, and the first epoch a
  // flagged record serves tells it once, with the health value.
  struct Case {
    const char* file;
    const char* satEpoch;  // the record line begins so
    const char* health;    // the health field written in; null: as in the file
    const char* shown;     // the value the warning shows; null: no warning
    const char* when;      // the record epoch, GPS time
  } cases[] = {
      {"SEPT1890.23P", "G19 2023 07 08 06 00 00", " 6.300000000000E+01", "63", "2023-07-08/06:00:00"},
      // Galileo E1-B and E5b out of service (signal health bits 1 and 7)
      {"SEPT1890.23P", "E14 2023 07 08 01 50 00", nullptr, "130", "2023-07-08/01:50:00"},
      {"SEPT1890.23P", "C62 2023 07 08 03 00 00", nullptr, "1", "2023-07-08/03:00:14"},    // SatH1
      {"SEPT1890.23P", "R23 2023 07 08 04 15 00", nullptr, "1", "2023-07-08/04:15:18"},    // MSB of Bn
      {"BRDM00DLR_R_20130010000_01D_MN.rnx", "J01 2013 01 01 01 00 00", nullptr, "1", "2013-01-01/01:00:00"},
      {"BRDM00DLR_S_20230730000_trim.rnx", "I02 2023 03 14 00 05 36", " 2.000000000000e+00", "2",
       "2023-03-14/00:05:36"},  // L5 unhealthy
      // SBAS: a placeholder (fixed position, no velocity) with URA index 15 and
      // no health of message type 17; URA index 15 alone; ranging off; health
      // not available, with and without a health bit (then undefined)
      {"SEPT1890.23P", "S22 2023 07 08 04 01 04", nullptr, "63", "2023-07-08/04:01:04"},
      {"SEPT1890.23P", "S22 2023 07 08 04 01 04", " 3.200000000000E+01", "32", "2023-07-08/04:01:04"},
      {"SEPT1890.23P", "S22 2023 07 08 04 01 04", " 1.000000000000E+00", "1", "2023-07-08/04:01:04"},
      {"SEPT1890.23P", "S22 2023 07 08 04 01 04", " 1.600000000000E+01", nullptr, ""},
      {"SEPT1890.23P", "S22 2023 07 08 04 01 04", " 1.700000000000E+01", nullptr, ""},
  };
  // The text with the health field of the record that begins with satEpoch
  // replaced: line 6 columns 24-42 of a Keplerian record, line 1 columns 62-80
  // of a state-vector record.
  auto withHealth = [](std::string text, const char* satEpoch, const char* field) {
    size_t p = text.find(std::string("\n") + satEpoch) + 1;
    const bool kepler = gnss::Of(satEpoch[0])->kepler;
    for (int k = 0; k < (kepler ? 6 : 1); k++) p = text.find('\n', p) + 1;
    text.replace(p + (kepler ? 23 : 61), 19, field);
    return text;
  };
  const char* where = "Function:   rxN::CalcSatPosition(rSat&,mjd&,xyz&,xyz&)";
  for (const Case& c : cases) {
    const std::string text = RecordAlone(Data(c.file), c.satEpoch);
    const std::string flagged = c.health ? withHealth(text, c.satEpoch, c.health) : text;
    rxN a = ReadText("health_a", flagged), b = ReadText("health_b", withHealth(text, c.satEpoch, " 0.000000000000E+00"));
    rSat s = Sat(std::string(c.satEpoch, 3).c_str());
    const GNSSsys* sys = gnss::Of(c.satEpoch[0]);
    const mjd e0 = sys->kepler ? a.GetKeplerRecords(sys->letter)(0).eph : a.GetStateRecords(sys->letter)(0).eph;
    std::ostringstream sink;
    std::streambuf* err = std::cerr.rdbuf(sink.rdbuf());
    std::string told;
    for (long double dt : {0.0L, 60.0L, 120.0L}) {
      mjd e = e0;
      e += dt;
      xyz xa, va, xb, vb;
      a.CalcSatPosition(s, e, xa, va);
      if (dt == 0) told = sink.str();
      b.CalcSatPosition(s, e, xb, vb);
      const long double ra[8] = {xa.GetX(), xa.GetY(), xa.GetZ(), xa.GetT(), va.GetX(), va.GetY(), va.GetZ(), va.GetT()};
      const long double rb[8] = {xb.GetX(), xb.GetY(), xb.GetZ(), xb.GetT(), vb.GetX(), vb.GetY(), vb.GetZ(), vb.GetT()};
      for (int k = 0; k < 8; k++) EXPECT_EQ(ra[k], rb[k]) << c.satEpoch << " " << static_cast<double>(dt);
    }
    std::cerr.rdbuf(err);
    const std::string want = c.shown ? Warning(where, std::string(sys->name) + " satellite " + std::string(c.satEpoch, 3) +
                                                          ": record of epoch [ " + c.when + "] FLAGGED UNHEALTHY (health >" +
                                                          c.shown + "<) - computed all the same!")
                                     : std::string();
    EXPECT_EQ(told, want) << c.satEpoch;
    EXPECT_EQ(sink.str(), want) << c.satEpoch;  // once, not at each epoch
  }
}

TEST(rxNOrbit, KeplerAnomalyAtAnyDistanceFromTheRecord) {
  // The orbit of the interface document's algorithm (Newton's method on the
  // whole mean anomaly) at the record epoch and 30 years either side, where the
  // mean anomaly spans some 20000 turns: e = 0.5 settles by fixed-point
  // iteration, e = 0.999 near perigee and the far epochs do not and are solved
  // in one turn.
  const double sqrtA = 5153.6, W = 0.7, OM = 1.1, I0 = 0.96, toe = 540000;
  const long double years30 = 30 * 365.25L * 86400;
  for (double e : {0.5, 0.999}) {
    const double v[29] = {1e-4, 2e-12, 1e-19, 63, 0,  0, 0.01, 0, e,    0, sqrtA, toe, 0, OM, 0,
                          I0,   0,     W,     0,  0,  1, 2269, 0, 2,    0, 0,     0,   532818, 4};
    rxN nav = ReadText("ecc", std::string(kPlainHeader) + KeplerRecord("G05 2023 07 08 06 00 00", v));
    rSat g05 = Sat("G05");
    const IcdRecord rec{toe, 1e-4L, 2e-12L, 1e-19L, 0, 0, 0.01L, 0, e, 0, sqrtA, toe, 0, OM, 0, I0, 0, W, 0, 0};
    for (long double dt : {0.0L, years30, -years30}) {
      mjd at = Epoch(2023, 7, 8, 6, 0, 0);
      at += dt;
      xyz x, vel;
      CaptureResult r = RunCaptured([&] { nav.CalcSatPosition(g05, at, x, vel); });
      EXPECT_EQ(r.exitCode, 0) << e << " " << static_cast<double>(dt) << r.err;
      EXPECT_EQ(r.err.find("Error"), std::string::npos) << r.err;
      nav.CalcSatPosition(g05, at, x, vel);
      const xyz want = IcdPosition(rec, toe + dt, false);
      // within the printed millimetre: the Earth's rotation rate, held as the
      // double 7.2921151467e-5, turns the node 7e-12 rad off in 30 years
      EXPECT_LT(static_cast<double>(Dist(x, want)), dt == 0 ? 1e-6 : 1e-3) << e << " " << static_cast<double>(dt);
      EXPECT_LT(std::fabs(static_cast<double>(x.GetT() - want.GetT())), 1e-15) << e << " " << static_cast<double>(dt);
    }
  }
}
