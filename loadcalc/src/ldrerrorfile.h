#pragma once
// The component's error log: each error number is looked up in a message
// catalogue and written as one line to the log and to standard error. The log
// file is created (emptied) at the first error of a run and closed with a
// trailer line when the run ends. Only one instance may live at a time.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace CustomCode {

using ErrorArguments = std::vector<std::string>;

// Fills each %s or %d of a catalogue text with the next argument, in order
// (a missing argument gives an empty text); every other % is copied as it is.
// An error raised without arguments has nothing to fill, so its text is
// written as it stands. The catalogue is installation data, so it never acts
// as a printf format.
std::string formatCatalogueText(std::string_view text, const ErrorArguments& arguments);

class ldrErrorFile {
public:
    // A second live instance writes "Attempt to create second Error File
    // object" to standard error and throws RunAborted.
    ldrErrorFile(std::string fileName, std::string catalogueName);
    ldrErrorFile(const ldrErrorFile&) = delete;
    ldrErrorFile& operator=(const ldrErrorFile&) = delete;
    virtual ~ldrErrorFile();

    // Finishes the current log, then takes the new name.
    virtual void setFileName(std::string name);
    void raise(int32_t code, const ErrorArguments& arguments = {});

    int32_t errorCount() const { return m_errorCount; }
    const std::string& fileName() const { return m_fileName; }
    // Every line written for an error since construction, in order, joined by
    // line ends (none after the last); empty until the first error.
    const std::string& messages() const { return m_messages; }

    static ldrErrorFile* current();
    // Writes the trailer when errors were logged and closes the log.
    void finish();

protected:
    virtual void writeMessage(const std::string& catalogueLine, const ErrorArguments& arguments);
    virtual void write(const std::string& text);
    virtual void openLog();
    virtual std::string header() const;
    virtual std::string trailer() const;

private:
    bool findCatalogueLine(int32_t code, std::string& line);

    std::string m_fileName;
    std::string m_catalogueName;
    int32_t m_errorCount = 0;
    FILE* m_catalogue = nullptr;
    FILE* m_log = nullptr;
    std::string m_messages;
};

} // namespace CustomCode
