#pragma once
// The person editor's own pages: personal, client, medical, recommendations and weight plan.

namespace editing {

// Registers the factories of these pages for the person sheet.
void InstallPersonPages();

}  // namespace editing
