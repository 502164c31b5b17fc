#pragma once
// Why something failed, in English words, whatever language the user's
// locale would give the system's messages: the program's own messages are
// English, and a reason is only ever shown inside one of them.

#include <string>

namespace pelix3 {

// The reason an errno value stands for ("No such file or directory",
// "Permission denied"), never translated.
std::string ErrorReason(int errorNumber);

// The reason of the exception being handled; call it only inside a catch
// block. Running out of memory reads "out of memory".
std::string CurrentExceptionReason();

}  // namespace pelix3
