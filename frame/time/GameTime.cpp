/*
 * Keeps an application clock by adding one stored offset to the device clock, and converts between
 * text, instants and spans. SetServerTime parses a date, stores its distance from the device time,
 * and later readings through UtcNow pick that offset up; the millisecond and second stamps are
 * derived from UtcNow in turn. Both text parsers fill a Fields value and hand it to ToTimePoint,
 * which checks the ranges and resolves the zone. Input that cannot be parsed comes back as an
 * empty optional and leaves the offset as it was.
 */
#include "frame/time/GameTime.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/Log.h"

namespace {
GameTime::Ticks CurrentDiff() {
  GameTime* t = GameTime::Instance();
  return t ? t->TimeDiff() : GameTime::Ticks{0};
}

// Rounds towards negative infinity, where plain division rounds towards zero: -1500 / 1000 gives
// -1, and the correction for a remainder with differing signs makes it -2.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads exactly count digits, with no sign or space allowed. pos and out change only on success.
bool ReadDigits(std::string_view s, size_t& pos, int count, int& out) {
  if (pos + count > s.size()) return false;
  int v = 0;
  for (int i = 0; i < count; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  pos += count;
  return true;
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, so a leap day is the last day of
  // its counted year.
  y -= m <= 2;
  // Eras are blocks of 400 years. Subtracting 399 from a negative year makes the truncating
  // division round down.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the year counted from 1 March, which gives 0; 1 January gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool ValidFields(int y, int mo, int d, int h, int mi, int s) {
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes kDays, so the order of these conditions matters.
  return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= kDays[mo - 1] && h >= 0 &&
         h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

struct Fields {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // Part of a second in 100 ns units, added after the whole seconds are known.
  int64_t fractionTicks = 0;
  std::optional<int> offsetMinutes;  // none: local time
};

std::optional<GameTime::TimePoint> ToTimePoint(const Fields& f) {
  if (!ValidFields(f.y, f.mo, f.d, f.h, f.mi, f.s)) return std::nullopt;
  int64_t seconds = 0;
  if (f.offsetMinutes) {
    // The offset is subtracted to reach UTC: 12:00 at +09:00 becomes 03:00.
    seconds = DaysFromCivil(f.y, f.mo, f.d) * 86400 + f.h * 3600 + f.mi * 60 + f.s -
              *f.offsetMinutes * 60;
  } else {
    std::tm tm{};
    tm.tm_year = f.y - 1900;
    tm.tm_mon = f.mo - 1;
    tm.tm_mday = f.d;
    tm.tm_hour = f.h;
    tm.tm_min = f.mi;
    tm.tm_sec = f.s;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    seconds = static_cast<int64_t>(t);
  }
  auto ticks = GameTime::Ticks(seconds * 10000000 + f.fractionTicks);
  return GameTime::TimePoint(std::chrono::duration_cast<GameTime::TimePoint::duration>(ticks));
}

std::optional<GameTime::TimePoint> ParseIso(std::string_view s) {
  Fields f;
  size_t p = 0;
  if (!ReadDigits(s, p, 4, f.y)) return std::nullopt;
  // The first separator is remembered and must come again after the month, so "2024/01-02" is
  // refused.
  char sep = p < s.size() ? s[p] : '\0';
  if (sep != '-' && sep != '/') return std::nullopt;
  ++p;
  // The bounds test stands before each s[p++], because text may end after any field.
  if (!ReadDigits(s, p, 2, f.mo) || p >= s.size() || s[p++] != sep || !ReadDigits(s, p, 2, f.d))
    return std::nullopt;
  // A date alone is accepted: the time fields stay 0 and no offset is set, which means local
  // midnight.
  if (p < s.size()) {
    if (s[p] != 'T' && s[p] != ' ') return std::nullopt;
    ++p;
    if (!ReadDigits(s, p, 2, f.h) || p >= s.size() || s[p++] != ':' || !ReadDigits(s, p, 2, f.mi))
      return std::nullopt;
    if (p < s.size() && s[p] == ':') {
      ++p;
      if (!ReadDigits(s, p, 2, f.s)) return std::nullopt;
      if (p < s.size() && s[p] == '.') {
        ++p;
        // The first fraction digit is worth 1000000 ticks, so ".5" gives 5000000. After seven
        // digits scale reaches 0 and further digits are consumed without effect.
        int64_t scale = 1000000;
        size_t start = p;
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
          if (scale > 0) {
            f.fractionTicks += (s[p] - '0') * scale;
            scale /= 10;
          }
          ++p;
        }
        // A dot with no digit after it is refused.
        if (p == start) return std::nullopt;
      }
    }
    if (p < s.size()) {
      if (s[p] == 'Z' && p + 1 == s.size()) {
        f.offsetMinutes = 0;
        ++p;
      } else if (s[p] == '+' || s[p] == '-') {
        int sign = s[p++] == '-' ? -1 : 1;
        int oh = 0, om = 0;
        if (!ReadDigits(s, p, 2, oh)) return std::nullopt;
        // The colon is optional: "+0900" and "+09:00" both give 540 minutes, and "-05:30" gives
        // -330.
        if (p < s.size() && s[p] == ':') ++p;
        if (!ReadDigits(s, p, 2, om) || oh > 14 || om > 59) return std::nullopt;
        f.offsetMinutes = sign * (oh * 60 + om);
      }
    }
    // Leftover characters make the whole text invalid, including anything after a "Z".
    if (p != s.size()) return std::nullopt;
  }
  return ToTimePoint(f);
}

// Works on fixed positions. The length test at the top keeps every later index in range, so the
// reads below need no bounds checks of their own.
std::optional<GameTime::TimePoint> ParseRfc1123(std::string_view s) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // "Tue, 02 Jan 2024 03:04:05 GMT"
  if (s.size() != 29 || s[3] != ',' || s.substr(25) != " GMT") return std::nullopt;
  Fields f;
  // The text must end in GMT, so the offset is zero and the local zone is not consulted.
  f.offsetMinutes = 0;
  size_t p = 5;
  if (!ReadDigits(s, p, 2, f.d) || s[p++] != ' ') return std::nullopt;
  std::string_view mon = s.substr(p, 3);
  for (int i = 0; i < 12; ++i)
    if (mon == kMonths[i]) f.mo = i + 1;
  p += 3;
  if (f.mo == 0 || s[p++] != ' ' || !ReadDigits(s, p, 4, f.y) || s[p++] != ' ' ||
      !ReadDigits(s, p, 2, f.h) || s[p++] != ':' || !ReadDigits(s, p, 2, f.mi) || s[p++] != ':' ||
      !ReadDigits(s, p, 2, f.s))
    return std::nullopt;
  return ToTimePoint(f);
}
}  // namespace

GameTime::TimePoint GameTime::UtcNow() {
  return DeviceClock::UtcNow() + std::chrono::duration_cast<TimePoint::duration>(CurrentDiff());
}

GameTime::TimePoint GameTime::Now() { return UtcNow(); }

int64_t GameTime::UnixTimeStampMSNow() {
  // floor keeps instants before 1970 in the right millisecond, where a plain cast would round them
  // up towards zero.
  return std::chrono::floor<std::chrono::milliseconds>(UtcNow().time_since_epoch()).count();
}

int64_t GameTime::UnixTimeStampNow() { return FloorDiv(UnixTimeStampMSNow(), 1000); }

std::optional<GameTime::TimePoint> GameTime::ParseDateTime(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  // The two formats cannot be confused, since ISO text must begin with four digits and the RFC
  // form has a comma in fourth place.
  if (auto t = ParseIso(text)) return t;
  return ParseRfc1123(text);
}

void GameTime::SetServerTime(const std::string& dateString) {
  auto server = ParseDateTime(dateString);
  if (!server) {
    engine::Log::Warning("SetServerTime: not a date and time: " + dateString);
    return;
  }
  // Measured against the device clock and not UtcNow, so a repeated call replaces the old offset
  // instead of adding to it.
  _timeDiff = std::chrono::duration_cast<Ticks>(*server - DeviceClock::UtcNow());
  engine::Log::Info("TIME DIFF:" + FormatSpan(_timeDiff));
}

std::string GameTime::FormatSpan(Ticks span) {
  int64_t t = span.count();
  bool negative = t < 0;
  // Negating as unsigned also works for the lowest int64_t, whose positive counterpart does not
  // fit the signed type. For -15000000 ticks, u is 15000000 and the result is "-00:00:01.5000000".
  uint64_t u = negative ? 0 - static_cast<uint64_t>(t) : static_cast<uint64_t>(t);
  uint64_t fraction = u % 10000000;
  uint64_t total = u / 10000000;
  uint64_t days = total / 86400;
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%s", negative ? "-" : "");
  if (days > 0)
    n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buf + n, sizeof buf - n, "%02llu:%02llu:%02llu",
                     static_cast<unsigned long long>(total / 3600 % 24),
                     static_cast<unsigned long long>(total / 60 % 60),
                     static_cast<unsigned long long>(total % 60));
  if (fraction > 0)
    std::snprintf(buf + n, sizeof buf - n, ".%07llu", static_cast<unsigned long long>(fraction));
  return buf;
}
