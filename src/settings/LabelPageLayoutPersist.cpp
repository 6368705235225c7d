// The stored page of a label: one LabelPageLayout row per page object under the label's key.
#include "database/DaxLayer.h"
#include "settings/LabelPageLayout.h"

// The list must be filled beforehand, for instance by CreateDefaultObjects: an empty list stays
// empty whatever rows exist. Objects without a row keep their present values.
int CLabelPageLayoutList::LoadFromDB(const daxLayer::ConnectionPtr& conn, int labelKey, QString& errorText) {
  const daxLayer::PersistBoundary boundary{.tag = " CLabelPageLayoutList::LoadFromDB ",
                                           .catchAll = "Unknown error in CLabelPageLayoutList::LoadFromDB"};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT * FROM LabelPageLayout WHERE PrimaryKey = ?"), {labelKey});
    for (; !rs->IsEOF(); rs->MoveNext()) {
      // A type left at -1 normally matches no object, and the row is then skipped.
      short type = -1;
      daxLayer::GetField(rs, QStringLiteral("LabelObjectType"), type, short(-1));
      CLabelPageLayout* object = FindByObjectType(type);
      if (!object) continue;
      // A side that remains -1 makes IsValid fail below, so one missing measure resets the whole
      // rectangle.
      LabelObjectRect rect;
      daxLayer::GetField(rs, QStringLiteral("LabelObjectTop"), rect.top, -1.0);
      daxLayer::GetField(rs, QStringLiteral("LabelObjectLeft"), rect.left, -1.0);
      daxLayer::GetField(rs, QStringLiteral("LabelObjectWidth"), rect.width, -1.0);
      daxLayer::GetField(rs, QStringLiteral("LabelObjectHeight"), rect.height, -1.0);
      bool autoSize = false, hideFrame = false, hide = false;
      daxLayer::GetField(rs, QStringLiteral("AutoSizeHeight"), autoSize, false);
      daxLayer::GetField(rs, QStringLiteral("HideLabelObjectFrame"), hideFrame, false);
      daxLayer::GetField(rs, QStringLiteral("HideLabelObject"), hide, false);
      object->SetRect(rect);
      object->SetAutoSizeHeight(autoSize);
      object->SetHideLabelObjectFrame(hideFrame);
      object->SetHideLabelObject(hide);
      // The reset comes after the setters, so it also overrides the row's hide flags: the object
      // is shown and its frame hidden. Only the auto-size flag just read survives.
      if (!object->IsValid()) object->ResetToDefault();
    }
  });
}

// Objects are written without a validity check; LoadFromDB repairs them when it reads them.
int CLabelPageLayoutList::SaveToDB(const daxLayer::ConnectionPtr& conn, int labelKey, QString& errorText) const {
  const daxLayer::PersistBoundary boundary{.tag = " CLabelPageLayoutList::SaveToDB ",
                                           .catchAll = "Unknown error in CLabelPageLayoutList"};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    // Deleting first also removes rows of objects no longer in the list. An empty list therefore
    // leaves the label without rows.
    daxLayer::DeleteFromTable(conn, labelKey, QStringLiteral("LabelPageLayout"), QStringLiteral("PrimaryKey"));
    // The values must keep the order of the column list, with top before left and the auto-size
    // flag between the two hide flags.
    for (const auto& o : m_objects)
      daxLayer::ExecuteSQLnoResults(
          conn,
          QStringLiteral("INSERT INTO LabelPageLayout (PrimaryKey, LabelObjectType, LabelObjectTop, LabelObjectLeft, "
                         "LabelObjectWidth, LabelObjectHeight, HideLabelObject, AutoSizeHeight, HideLabelObjectFrame) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {labelKey, o->GetObjectType(), o->GetTop(), o->GetLeft(), o->GetWidth(), o->GetHeight(),
           o->GetHideLabelObject() ? 1 : 0, o->GetAutoSizeHeight() ? 1 : 0, o->GetHideLabelObjectFrame() ? 1 : 0});
  });
}
