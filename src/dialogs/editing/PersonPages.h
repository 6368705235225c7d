#pragma once
// The person editor's personal, client, medical and weight plan pages.

namespace editing {

// Registers the factories of these pages for the person sheet.
void InstallPersonPages();

}  // namespace editing
