// Fuzz target of the settings-file reader (driver in FuzzDriver.h). A reader fault shows as a
// crash (or a sanitizer report); a file that reads must also write and read back to the same
// bytes.
//
//   fuzz_vdp [--seconds N] [--seed S] seed.vdp...
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "importexport/VardolinDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CVardolinDoc doc;
  QString error;
  if (!doc.FromSettingsFileBytes(bytes, QStringLiteral("/srv/x/fuzz.vdp"), error)) {
    if (error.isEmpty()) std::abort();  // a refusal always says why
    return 0;
  }
  const QByteArray written = doc.ToSettingsFileBytes();
  CVardolinDoc again;
  if (!again.FromSettingsFileBytes(written, QString(), error) || again.ToSettingsFileBytes() != written) std::abort();
  return 0;
}

#ifndef VARDOLIN_LIBFUZZER
#include "FuzzDriver.h"

int main(int argc, char** argv) { return fuzzdriver::FuzzMain(argc, argv, CVardolinDoc().ToSettingsFileBytes()); }
#endif
