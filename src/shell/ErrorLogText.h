#pragma once
// Reading a run's error log for the error log page: the file's bytes as they are, an empty
// file created when there is none yet. Nothing when the file can be neither opened nor
// created; the page then says so and keeps what it showed.
#include <QByteArray>
#include <QString>
#include <optional>

std::optional<QByteArray> ReadErrorLogFile(const QString& path);
