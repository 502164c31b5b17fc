#pragma once
// Texts the window shows letter for letter although they look wrong: the
// German refusal in an English window, the converter named with its ".exe",
// the misspelt "Relase". They are the program's own texts, the ones its
// operators know; do not correct them.

namespace pelix3::KeptText {

// Open's message when the chosen files' names are too long together.
inline constexpr char kTooManyFiles[] = "Es wurden zu viele Dateien ausgewählt!";
// The snapshot's message when the image converter cannot be started.
inline constexpr char kConverterMissing[] = "nconvert.exe not found";
// The Info window's line under the title.
inline constexpr char kBetaRelease[] = "BETA Relase";

}  // namespace pelix3::KeptText
