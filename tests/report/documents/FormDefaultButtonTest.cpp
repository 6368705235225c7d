// Which button Enter presses on the recipe and person forms, step by step.
#include "report/documents/FormDefaultButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reportdocuments {
namespace {

using Press = FormDefaultButton::Press;
using AfterEdit = FormDefaultButton::AfterEdit;

enum class ButtonEvent { Focus, Type, Edit };

struct DefaultButtonStep {
  ButtonEvent event;
  Press press;
  bool searchDefault;
  bool editDefault;
};

struct DefaultButtonCase {
  const char* name;
  AfterEdit afterEdit;
  std::vector<DefaultButtonStep> steps;
};

const DefaultButtonCase kDefaultButtonCases[] = {
    // Typing right away makes Search the default and Edit Recipe no longer one; after Edit
    // Recipe ran neither is: Enter does nothing until the search field takes the focus.
    {"recipe: type, edit, focus",
     AfterEdit::SearchNotDefault,
     {{ButtonEvent::Type, Press::Search, true, false},
      {ButtonEvent::Edit, Press::None, false, false},
      {ButtonEvent::Focus, Press::Search, true, false}}},
    // Edit Recipe before any search keeps it the default.
    {"recipe: edit first", AfterEdit::SearchNotDefault, {{ButtonEvent::Edit, Press::Edit, false, true}}},
    // Edit Person first; once it ran, nothing until the search field takes over.
    {"person: edit, focus",
     AfterEdit::EditNotDefault,
     {{ButtonEvent::Edit, Press::None, false, false}, {ButtonEvent::Focus, Press::Search, true, false}}},
    {"person: type", AfterEdit::EditNotDefault, {{ButtonEvent::Type, Press::Search, true, false}}},
    // A search typed stays the default through Edit Person.
    {"person: type, edit",
     AfterEdit::EditNotDefault,
     {{ButtonEvent::Type, Press::Search, true, false}, {ButtonEvent::Edit, Press::Search, true, false}}},
};

TEST(FormDefaultButton, EnterPressesTheDefaultButton) {
  for (const DefaultButtonCase& c : kDefaultButtonCases) {
    SCOPED_TRACE(c.name);
    FormDefaultButton rule(c.afterEdit);
    // Each form opens with its Edit button as the default.
    EXPECT_EQ(rule.GetEnterPress(), Press::Edit);
    int index = 0;
    for (const DefaultButtonStep& e : c.steps) {
      SCOPED_TRACE("step " + std::to_string(index++));
      switch (e.event) {
        case ButtonEvent::Focus:
          rule.OnSearchFocus();
          break;
        case ButtonEvent::Type:
          rule.OnSearchTextChanged();
          break;
        case ButtonEvent::Edit:
          rule.OnEdited();
          break;
      }
      EXPECT_EQ(rule.GetEnterPress(), e.press);
      EXPECT_EQ(rule.IsSearchDefault(), e.searchDefault);
      EXPECT_EQ(rule.IsEditDefault(), e.editDefault);
    }
  }
}

}  // namespace
}  // namespace reportdocuments
