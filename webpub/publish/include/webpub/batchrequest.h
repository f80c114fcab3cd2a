#pragma once
// The batch road of the web publisher: the publishing request that the main
// program or the solution viewer left in the temporary folder ("wpp.ini" after
// the user id, with the solution and one picture a container) is checked, the
// catalogue taken for the time of the work, the order published as one more
// page set, the catalogue released and the answer written into [returns] of
// the same file: nothing on success, else "error" and, for 4 and 7, "name".
//
// The request is outside input: the catalogue name must be one plain file
// name, only the base name of "nlfname" is used, a global catalogue's "path"
// must be an absolute folder, and the pictures are looked for only in the
// private temporary folder.

#include "webpub/records.h"

#include <string>

namespace platform::ini {
class Profile;
}

namespace webpub {

enum BatchAnswer : int {
    kAnswerDone = 0,
    kAnswerNoName = 1,
    kAnswerNoSolution = 2,
    kAnswerNoContainers = 3,
    kAnswerSharedInUse = 4,
    kAnswerUnreadableSolution = 5,
    kAnswerNoGlobalPath = 6,
    kAnswerGlobalLocked = 7,
    kAnswerPictureMissing = 8,
    kAnswerFileFailed = 9, // a folder, copy or page of the catalogue could not be written
};

// The checks of the request and the job they give (its catalogue folder, the
// base name it is stored under, its pictures in the private temporary folder);
// 0 when the job may go on, else the answer. Nothing is written.
int ReadPublishRequest(const platform::ini::Profile& request, PublishJobRecord& job);

// The whole road for the user of the path table; the answer as written.
int RunBatchRequest();
// The publish steps for a job that passed the checks, its catalogue guarded.
int PublishRequest(PublishJobRecord& job, const std::string& productName, const std::string& productCode);
// The order's entry in "webpages.xml" from the job's solution: 5 when it is no
// stored solution; the kernel file opened is let go on every way out.
int WriteOrderDescription(const PublishJobRecord& job);

} // namespace webpub
