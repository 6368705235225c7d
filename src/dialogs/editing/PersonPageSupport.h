#pragma once
// What the person pages share: the person of the sheet a page sits in.
class CPerson;
class CTARQPropertyPage;

namespace editing {

// The person the page's sheet edits; null outside a person sheet.
CPerson* PersonOfPage(const CTARQPropertyPage& page);

}  // namespace editing
