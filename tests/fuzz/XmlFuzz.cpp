// Fuzz target of the XML interchange reader (driver in FuzzDriver.h). A reader fault shows as a
// crash (or a sanitizer report); a refusal must say why, and what reads must write and read
// back to the same bytes.
//
//   fuzz_xml [--seconds N] [--seed S] seed.xml...
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CXMLDataNode root(QStringLiteral("data"));
  QString error;
  if (!CXMLDataDocument().LoadBytes(bytes, &root, {QStringLiteral("*"), QStringLiteral("//recipe")}, error)) {
    if (error.isEmpty() || root.GetChildCount() != 0) std::abort();
    return 0;
  }
  const QByteArray written = CXMLDataDocument::GetXML(root);
  CXMLDataNode again(QStringLiteral("data"));
  if (!CXMLDataDocument().LoadBytes(written, &again, {QStringLiteral("*")}, error)) std::abort();
  if (CXMLDataDocument::GetXML(again) != written) {
    std::fprintf(stderr, "written:\n%s\nwritten again:\n%s\n", written.constData(),
                 CXMLDataDocument::GetXML(again).constData());
    std::abort();
  }
  return 0;
}

#ifndef VARDOLIN_LIBFUZZER
#include "FuzzDriver.h"

int main(int argc, char** argv) {
  const std::vector<QByteArray> tokens = {"<",         ">",         "</",          "/>",     "=\"",          "\"",
                                          "&",         "&amp;",     "&#10;",       "&#0;",   "<![CDATA[",    "]]>",
                                          "<!",        "<!DOCTYPE", "<!ENTITY x ", "<?xml ", "?>",           "<recipe>",
                                          "</recipe>", "<!-- ",     " -->",        "\r\n",   "xmlns:a=\"u\""};
  return fuzzdriver::FuzzMain(argc, argv, QByteArray("<?xml version=\"1.0\"?><data><recipe a=\"1\"/></data>"), tokens);
}
#endif
