#pragma once
// CErrorHandler: shows a failed user action in one uniform way: "Failed to " and the action,
// then an optional reason and optional technical details. Callers fill it step by step
// (SetAction, AddReason, AddDetails) and then Show it, or Report a complete ErrorInfo.
//
// Showing goes through Display, which by default hands one error prompt to the prompt
// service (platform/Prompt.h): standard error in a headless run, a message box in the window
// program. A window program that has its own error dialog overrides Display.
#include <QString>

#include "app/ErrorInfo.h"

class CErrorHandler {
 public:
  // The modes of Show: 5 idle, 0 and 4 show nothing, any other value (normally 1) shows.
  static constexpr int kIdleMode = 5;

  CErrorHandler() = default;
  virtual ~CErrorHandler() = default;

  // Empties message, reason and details; mode 5.
  void Clear();
  // The message becomes "Failed to " followed by the action (replacing an earlier one).
  void SetAction(const QString& action);
  // Appended unchanged.
  void AddReason(const QString& text) { m_reason += text; }
  // Appended without its tabs and line feeds (carriage returns stay).
  void AddDetails(const QString& text);
  void SetMode(int mode) { m_mode = mode; }
  int GetMode() const { return m_mode; }
  // Sets the mode; shows the message unless the mode is 0, 4 or 5; then clears in every case.
  void Show(int mode);
  // Clear, SetAction, AddReason, AddDetails, Show(1): always shown (filtering by status is the
  // caller's, see CTARQApp::ReportError).
  void Report(const ErrorInfo& info);

  const QString& GetMessage() const { return m_message; }
  const QString& GetReason() const { return m_reason; }
  const QString& GetDetails() const { return m_details; }

  // The text of one shown error: the lines of the message, "Reason: " and the reason, and
  // "Details: " and the details, each only when not empty.
  static QString ComposeText(const QString& message, const QString& reason, const QString& details);
  // The title of a shown error: the product's name and " Status Message".
  static QString Caption();

 protected:
  // Shows one error; the caption is the program's name followed by " Status Message".
  virtual void Display(const QString& message, const QString& reason, const QString& details);

 private:
  int m_mode = kIdleMode;
  QString m_message, m_reason, m_details;
};
