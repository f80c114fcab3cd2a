/*
 * Lets the user pick a child load file and inserts it into the document's load, asking again after
 * a refusal until one is inserted or the user gives up. A choice passes three tests in turn: its
 * folder, its extension and the insertion itself. The first that fails sets the number of the
 * phrase shown.
 */
#include "loadedit/jwdialogs.h"

#include "loadedit/editorhost.h"
#include "loadedit/jwdoc.h"
#include "loadedit/messages.h"

#include <loadedit/childinsertion.h>
#include <loadedit/settings.h>

#include <platform/ini.h>
#include <platform/messagebox.h>
#include <platform/text.h>

#include <filesystem>

namespace loadedit {
namespace {

namespace fs = std::filesystem;

// [ChildLoadFiles] Path of the profile, one trailing separator removed.
std::string childLoadFolder()
{
    const platform::ini::Profile profile = platform::ini::Profile::read(editorSettings().ProfileFilePath);
    std::string folder = profile.getString("ChildLoadFiles", "Path", "", 256);
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

bool sameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code failed;
    const bool same = fs::equivalent(a, b, failed);
    // Comparing on disk fails when neither path exists, for instance; then the normalised spelling
    // decides, and there a trailing separator would still make two paths differ.
    return failed ? a.lexically_normal() == b.lexically_normal() : same;
}

// LFU, LFC and LFP, and the kinds whose extension begins with S, M or C.
bool isChildLoadFile(const fs::path& file)
{
    const std::string whole = file.extension().string();
    // The extension includes its dot, so fewer than two characters means none or a lone dot. The
    // test on extension[0] below relies on this.
    if (whole.size() < 2)
        return false;
    const std::string extension = platform::text::toUpperAscii(std::string_view(whole).substr(1));
    return extension == "LFU" || extension == "LFC" || extension == "LFP" || extension[0] == 'S' ||
           extension[0] == 'M' || extension[0] == 'C';
}

// The question of a refused choice: OK chooses again.
bool chooseAgain(int phrase)
{
    return AskPhraseOkCancel(phrase) == platform::IDOK;
}

} // namespace

void InsertChildLoadCommand(CJwDoc& document)
{
    const std::string folder = childLoadFolder();
    for (;;) {
        const std::string chosen = document.host().chooseOpenFile(PhraseText(2403), folder, PhraseText(2404));
        if (chosen.empty())
            return;
        const fs::path file(chosen);
        int refusal = 0;
        // With no folder in the profile a file from anywhere is accepted.
        if (!folder.empty() && !sameFolder(file.parent_path(), folder))
            refusal = 2422;
        else if (!isChildLoadFile(file))
            refusal = 2424;
        else if (const ChildInsertion result = InsertChildLoad(document.load, file); result == ChildInsertion::Unreadable)
            refusal = 2421;
        else if (result == ChildInsertion::DoesNotFit)
            refusal = 2426;
        // Zero means that InsertChildLoad ran and neither failure came back. It is not called for
        // a file refused by folder or extension.
        if (refusal == 0) {
            document.host().commandStatesChanged();
            return;
        }
        if (!chooseAgain(refusal))
            return;
    }
}

} // namespace loadedit
