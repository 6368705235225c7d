#pragma once
// Which button Enter presses on the form of a recipe or person window, without widgets: the
// form opens with its Edit button (Edit Recipe, Edit Person) as the default; the search field
// taking the focus makes Search the default, and typing in it takes the default from Edit too.
// What running Edit takes away differs by form: the recipe form's Search default, the person
// form's Edit default.
namespace reportdocuments {

class FormDefaultButton {
 public:
  enum class Press { None, Search, Edit };
  enum class AfterEdit { SearchNotDefault, EditNotDefault };

  explicit FormDefaultButton(AfterEdit afterEdit) : m_afterEdit(afterEdit) {}

  // The search field took the focus: Search becomes the default button.
  void OnSearchFocus() { m_searchDefault = true; }
  // The search text changed: Search is the default button, Edit no longer.
  void OnSearchTextChanged() {
    m_searchDefault = true;
    m_editDefault = false;
  }
  // Edit ran.
  void OnEdited() { (m_afterEdit == AfterEdit::SearchNotDefault ? m_searchDefault : m_editDefault) = false; }

  bool IsSearchDefault() const { return m_searchDefault; }
  bool IsEditDefault() const { return m_editDefault; }
  // What Enter presses: Search when it is the default button, else Edit when it is.
  Press GetEnterPress() const {
    if (m_searchDefault) return Press::Search;
    return m_editDefault ? Press::Edit : Press::None;
  }

 private:
  AfterEdit m_afterEdit;
  bool m_searchDefault = false;
  bool m_editDefault = true;
};

}  // namespace reportdocuments
