#pragma once
// What an unattended run was given and leaves unread, said in the document's log ahead of the
// run's other lines, one rule for every option: each such argument or option gets a warning
// naming it and why, which leaves the run's error mark (its exit status) alone, and the run goes
// on as the document makes it. Only a date range that selects nothing gets an error line.
//
// - An argument passed over before the File switch: a switch the program does not know, a
//   parameter.
// - The dates: given to an import, or to an export that selects otherwise than by criteria; and
//   for a selection by criteria a date range that a date option touched and that ends before it
//   starts, which selects nothing (the error line).
// - UC= given to an import; Key= where the run does not select by key file (an import, another
//   selection of the document, or UC=); NutrFacts= where the run writes no nutrition facts
//   images.
// - /IgnoreUsers given to an export (only an import asks for other users); /Vintrellomark given
//   to an import (only an export takes the customer mode).
class CVardolinDoc;
class CVDCommandLine;

// Writes the lines above into the document's log. For an export, called once its overrides are
// applied, so that UC= counts as the selection it makes.
void LogUnreadOptions(CVardolinDoc& document, const CVDCommandLine& commandLine);
