#pragma once
// The solution as XML for outside software: the load XML of the current
// container and the order XML of whole solutions (one or more orders a file, the
// web publisher's). Lines are written by one element writer with fixed indents
// and CRLF line ends; every value is escaped as XML text, and the file is
// ISO-8859-1 as its declaration says, a character outside it written as a
// character reference.

#include <cstdint>
#include <string>

namespace reports {

// The lines of one document on their way to the file.
class XmlDocument {
public:
    const std::string& latin1() const { return m_bytes; }
    void rawLine(const std::string& indent, const std::string& stored);
    void commentLine(const std::string& indent, const std::string& stored);
    void elementLine(const std::string& indent, const std::string& name, const std::string& storedValue);
    // Bytes taken over as they stand (an order file being appended to).
    void appendBytes(const std::string& bytes) { m_bytes += bytes; }

private:
    std::string m_bytes;
};

// One line by kind: 1 <name>, 2 </name>, 3 the name as a raw line, 4 the same
// after 3 blanks, 5 and 6 <name> and </name> after 3 blanks, 7 <name>value</name>
// after 6, 8 and 9 open and close after 6, 10 a value line after 9, 11 after 3,
// 12 and 13 open and close after 9, 14 a value line after 12; other kinds write
// nothing. The name is lower-cased in place, as the caller's variable is.
void WriteXmlElement(int16_t kind, std::string& name, XmlDocument& out, const std::string& value);

// Every "&" as "&amp;". The writers escape their values themselves, so this is
// for callers that need the encoded text as text.
std::string EncodeAmpersands(const std::string& text);

// One order, from <order id="n"> to </orders>, from the collected order rows.
void WriteOrderBody(int32_t orderId, XmlDocument& out);

// Mode 2 appends the order to the order file at path, before its closing
// </orders>; any other mode starts a new file. False, with the reason in error
// and the file as it was, when the file cannot be written or, in mode 2, does
// not end in </orders>.
bool WriteOrderXml(int32_t orderId, int16_t mode, const std::string& path, std::string* error = nullptr);
// The same on the text of an order file held in memory (a catalogue's whole
// description rebuilt before one save): mode 2 adds the order before the
// closing </orders> of orderFile, any other mode makes orderFile a new file.
// False, with the reason in error and orderFile as it was, when in mode 2 it
// does not end in </orders>.
bool AppendOrderXml(int32_t orderId, int16_t mode, std::string& orderFile, std::string* error = nullptr);

// The load XML of the collected current container into path (made or replaced).
bool WriteLoadXml(const std::string& path, std::string* error = nullptr);

// The "XML" command: asks where, collects and writes. True when a file was
// written (the caller then offers to open it).
bool ExportLoadXml();
// The "View xml" command's dialog: the chosen file, or "" when cancelled.
std::string AskXmlFileToView();

// The menu commands as the results window runs them: "XML" asks whether to open
// the file it wrote (only when it wrote one); "View xml" opens the chosen file.
// Files are opened with the program the desktop has for them.
void LoadXmlCommand();
void ViewXmlCommand();

} // namespace reports
