#pragma once
// The import run of a settings document: the command line's overrides, the delimited import
// file read whole into items, the check for other users and the import operations in one
// transaction. The document holds the settings and the error log; the run holds nothing past
// its end.
class CIProgressDisplay;
class CVardolinDoc;
class CVDCommandLine;

class CImportRun {
 public:
  explicit CImportRun(CVardolinDoc& document) : Doc(document) {}

  // With the command line of an unattended run, or null for an interactive one (its questions
  // asked, its success shown). The document's error log is open.
  void Run(const CVDCommandLine* commandLine, CIProgressDisplay* progress);

 private:
  CVardolinDoc& Doc;
};
