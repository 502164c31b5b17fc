/*
 * Converts between UTC text and Unix seconds by way of day counts. ParseUtcTime checks the fixed
 * layout and each field's range, then turns the date into days since 1970 with DaysFromCivil. It
 * rejects any date that CivilFromDays does not map back to itself. FormatUtcTime floors seconds
 * into whole days and a second of the day, so times before 1970 work too, and writes each part
 * zero-padded.
 */
#include "config/utc_time.h"

#include <string>

namespace pelix3 {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (eras of 400 years).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Counting years from March puts the leap day last, so dayOfYear needs no leap test; January and
  // February count as the year before. Example: 2000-01-01 becomes year 1999 with dayOfYear
  // (153*10+2)/5 = 306, and era 4 then gives 10957 days.
  year -= month <= 2 ? 1 : 0;
  // Floors the division for negative years, so every era starts on a 400-year boundary.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  int64_t year, month, day;
};

CivilDate CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const int64_t month = monthIndex + (monthIndex < 10 ? 3 : -9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// The number written with exactly `digits` digits at text[at..], or -1.
int64_t Digits(std::string_view text, size_t at, size_t digits) {
  if (at + digits > text.size()) return -1;
  int64_t value = 0;
  for (size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // C++ division truncates toward zero; subtracting one when there is a remainder and the signs
  // differ floors it instead. So -1 second gives day -1 and second 86399, which is
  // 1969-12-31T23:59:59Z.
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

std::optional<int64_t> ParseUtcTime(std::string_view text) {
  // YYYY-MM-DDThh:mm:ss then Z or +00:00
  const bool zulu = text.size() == 20 && text[19] == 'Z';
  const bool offset = text.size() == 25 && text.substr(19) == "+00:00";
  if (!zulu && !offset) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const int64_t year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const int64_t hour = Digits(text, 11, 2), minute = Digits(text, 14, 2),
                second = Digits(text, 17, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59) {
    return std::nullopt;
  }
  const int64_t days = DaysFromCivil(year, month, day);
  // A day past the month's end would roll into the next month.
  const CivilDate back = CivilFromDays(days);
  if (back.month != month || back.day != day) return std::nullopt;
  return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

std::string FormatUtcTime(int64_t unixSeconds) {
  const int64_t days = FloorDiv(unixSeconds, kSecondsPerDay);
  const int64_t secondOfDay = unixSeconds - days * kSecondsPerDay;
  const CivilDate date = CivilFromDays(days);
  // Each number with at least `width` digits, zeros in front.
  const auto padded = [](int64_t value, size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    // The sign goes in front of the zeros, so year -5 is written -0005.
    return value < 0 ? "-" + digits : digits;
  };
  return padded(date.year, 4) + "-" + padded(date.month, 2) + "-" + padded(date.day, 2) + "T" +
         padded(secondOfDay / 3600, 2) + ":" + padded(secondOfDay / 60 % 60, 2) + ":" +
         padded(secondOfDay % 60, 2) + "Z";
}

}  // namespace pelix3
