// A publishing request "wpp.ini" of any bytes, read as the batch road reads it:
// one answer code, or a job whose catalogue folder lies directly in its root
// (private and shared) or is an absolute folder (global), whose stored name is
// empty or one plain file name, and whose pictures are all in the private
// temporary folder.

#include "fuzzinput.h"
#include "scratch.h"

#include "webpub/batchrequest.h"

#include "common/pathtable.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::string bytes = in.takeRest();
    static const bool once = [] {
        common::PathTable& p = common::pathTable();
        p.UserId = "u01";
        p.TempFolder = fuzz::scratchFolder() + "tmp/";
        p.PrivateWebFolder = fuzz::scratchFolder() + "private/";
        p.SharedWebFolder = fuzz::scratchFolder() + "shared/";
        p.GlobalWebFolder = fuzz::scratchFolder() + "global/";
        for (const std::string& f : {p.TempFolder, p.PrivateWebFolder, p.SharedWebFolder, p.GlobalWebFolder})
            std::filesystem::create_directories(f);
        FUZZ_CHECK(platform::files::writeAtomic(p.TempFolder + "wppmvg1.jpg", "picture"));
        FUZZ_CHECK(platform::files::writeAtomic(p.TempFolder + "wppmvg2.jpg", "picture"));
        return true;
    }();
    (void)once;
    const std::string file = fuzz::writeScratchFile("wpp.ini", bytes);

    webpub::PublishJobRecord job;
    const int code = webpub::ReadPublishRequest(platform::ini::Profile::read(file), job);

    FUZZ_CHECK(code >= 0 && code <= 9);
    if (code != 0)
        return 0;
    FUZZ_CHECK(platform::paths::isPlainComponent(job.name));
    FUZZ_CHECK(job.loadFileName.empty() || platform::paths::isPlainComponent(job.loadFileName));
    FUZZ_CHECK(job.containerCount >= 1 && job.containerCount <= 2); // only two pictures are there
    FUZZ_CHECK(!job.folder.empty() && job.folder.back() == '/');
    if (job.kind == webpub::kGlobalCatalogue) {
        FUZZ_CHECK(job.folder.front() == '/');
    } else {
        const std::string root = job.kind == webpub::kSharedCatalogue ? common::pathTable().SharedWebFolder
                                                                      : common::pathTable().PrivateWebFolder;
        FUZZ_CHECK(job.folder == root + job.name + "/");
    }
    return 0;
}
