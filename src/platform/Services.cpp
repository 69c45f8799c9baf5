/*
 * Converts local date-times to and from one fixed text form, with the month before the day.
 */
#include "platform/Services.h"

#include <cstdio>
#include <fmt/format.h>

namespace ms {

std::string FormatLocalDateTime(const LocalDateTime& t) {
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.month, t.day, t.year, t.hour, t.minute, t.second);
}

bool ParseLocalDateTime(std::string_view text, LocalDateTime& out) {
  LocalDateTime t;
  int consumed = 0;
  const std::string copy(text);
  // `%n` stores the characters read but is not counted among the 6 results; comparing it with the
  // length rejects trailing text.
  if (std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &t.month, &t.day, &t.year, &t.hour, &t.minute,
                  &t.second, &consumed) != 6 ||
      consumed != static_cast<int>(copy.size()))
    return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
    return false;
  // Written only on success, so a failed parse leaves the caller's value untouched.
  out = t;
  return true;
}

}  // namespace ms
