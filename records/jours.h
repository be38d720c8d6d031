// The records' dates, "YYYY-MM-DD", read and counted in days: the report's
// absences and the skills' reviews count alike.
#pragma once

#include <cstdint>
#include <string>

namespace records {

// The year, month and day of a "YYYY-MM-DD" date (what follows is not
// read); false when it does not start so.
bool lire_date(const std::string& date, int& a, int& m, int& j);

// Days since 1970-01-01 of a "YYYY-MM-DD" date (the proleptic Gregorian
// calendar); false when it is no such date.
bool jour_numero(const std::string& date, int64_t& jours);

}  // namespace records
