#pragma once
// What the window program and the unattended run both do once the application has started, so
// that a settings document runs the same in either: the field lists of every import and export
// kind. (Each program installs the label maker of label-rounded exports, MakeRecipeExportLabel,
// in its own composition root.)
class CTARQApp;

namespace importexport {

// Builds the field lists of every import and export kind from the field information list, which
// it loads through the application's connection when the start-up has not; false when the list
// cannot be read.
bool BuildProgramFieldLists(CTARQApp& app);

}  // namespace importexport
