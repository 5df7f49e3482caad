#pragma once
// File names as text: a path as the programs carry it (save/platform.h: the file system's bytes on
// Linux, UTF-8 on Windows), the one text every display, sort and export shows for it, and the names
// Qt's file classes and dialogs take and give.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace vsl {

// The name as UTF-8 text, the same in the window, the results file, the CSV, the JSON and the page:
// PathText, with every line break (CR, LF) as a blank, so that no name can break a line of the
// results file.
std::string FileNameText(std::string_view nameBytes);

// A path, or a message that names one, as text: the bytes read as UTF-8 when they are valid UTF-8, else
// as code page 1251 (the names of older saves made on Windows).
QString PathText(std::string_view bytes);

// The path that a name chosen in a dialog or given on the command line stands for. Qt shows a name
// whose bytes are not UTF-8 with U+FFFD in their place; such a name is found again among the entries
// of its folder, as the one that shows as the text chosen.
std::string PathBytes(const QString& text);

// The name Qt's file classes open for a path; none when Qt cannot spell it (bytes that are not UTF-8).
std::optional<QString> QtFileName(const std::string& path);

}  // namespace vsl
