#include "files/error_reason.h"

#include <locale.h>
#include <string.h>

#include <exception>
#include <new>
#include <system_error>

namespace pelix3 {

std::string ErrorReason(int errorNumber) {
  // The "C" locale's messages are the untranslated English ones.
  const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  if (english == locale_t{}) return "error " + std::to_string(errorNumber);
  std::string reason = ::strerror_l(errorNumber, english);
  ::freelocale(english);
  return reason;
}

std::string CurrentExceptionReason() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::system_error& error) {
    // what() carries the system's message in the locale's language.
    if (error.code().category() == std::generic_category() ||
        error.code().category() == std::system_category()) {
      return ErrorReason(error.code().value());
    }
    return error.what();
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an unexpected failure";
  }
}

}  // namespace pelix3
