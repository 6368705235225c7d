#pragma once
// What the window program and the unattended run both set up around the application, so that a
// settings document runs the same in either: the label objects of label-rounded exports (each
// recipe seen as a label with its nutrition facts panel) and the field lists of every import and
// export kind.
class CTARQApp;

namespace importexport {

// Installs the label maker of the exports; RemoveProgramServices takes it away again.
void InstallProgramServices();
void RemoveProgramServices();

// Loads the field information list through the application's connection and builds the field
// lists of every import and export kind; false when the list cannot be read.
bool BuildProgramFieldLists(CTARQApp& app);

}  // namespace importexport
