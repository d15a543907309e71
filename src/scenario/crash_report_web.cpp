// In the browser a crash is a trap the page sees (its abort handler reports
// it); there are no signals to catch, so the report is the page's.
#include "scenario/crash_report.h"

namespace scenario {

CrashReport::CrashReport(unsigned) {}
CrashReport::~CrashReport() {}

void SetCrashContext(const std::string&, const std::string&, int, int) {}

}  // namespace scenario
