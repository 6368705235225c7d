#pragma once
// A decimal-comma locale for the length of a scope, for the C run time and for Qt, as a window
// program started in such a locale has it (the window kit sets the C run time's locale from the
// environment): the readers of numbers must read "1.5" as 1.5 there too. The first of a few
// German-style locales the machine has is taken (LOCPATH may name a folder of compiled ones);
// without any, C.UTF-8 stands in for the C run time and the test says so on standard error,
// while Qt's default locale still writes a comma. The locales before are put back at the end.
#include <QLocale>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

namespace testsupport {

class DecimalCommaLocale {
 public:
  DecimalCommaLocale() : m_saved(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"}) {
      if (std::setlocale(LC_ALL, name)) {
        m_commaInRunTime = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
        if (m_commaInRunTime) break;
      }
    }
    if (!m_commaInRunTime) {
      const char* used = std::setlocale(LC_ALL, "C.UTF-8");
      std::fprintf(stderr, "note: no decimal-comma locale is installed; the C run time runs under %s\n",
                   used ? used : "C");
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  ~DecimalCommaLocale() {
    std::setlocale(LC_ALL, m_saved.c_str());
    QLocale::setDefault(m_savedQt);
  }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  // Whether the C run time writes and reads a decimal comma now.
  bool CommaInRunTime() const { return m_commaInRunTime; }

 private:
  std::string m_saved;
  QLocale m_savedQt;
  bool m_commaInRunTime = false;
};

}  // namespace testsupport
