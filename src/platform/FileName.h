// File names made from what a file holds (a report's or a workbook's title).
#pragma once

#include <QString>

// The title as a file name: trimmed, every character a file name cannot hold ("/\:*?"<>|" and
// control characters) made "_"; the fallback when the title is empty.
QString fileNameOf(const QString& title, const QString& fallback);
