#pragma once
// The hand-over of the current solution to the web publisher program: a batch
// request that adds the solution to a catalogue, or the publisher opened for
// the user. The request file "<user id>wpp.ini" lies in the temporary folder
// beside the saved solution "wppmvg.nlf" and one picture "wppmvg<i>.jpg" a
// container; the publisher answers in its [returns] section.

#include <cstdint>
#include <string>

class QWidget;

namespace reports {

struct PublishJob;

// The temporary folder, the user id and "wpp.ini".
std::string PublisherRequestPath();

// Saves the solution and the containers' pictures and writes the request of the
// job. A missing product name or code that the catalogue shows is asked for
// first. False, with nothing written, when the solution or a picture could not
// be saved (the user has been told); the next hand-over starts afresh.
bool WritePublisherRequest(PublishJob& job);

// Starts the publisher from the programs folder, interactive (mode 2) or on the
// request (any other mode), with the viewer windows hidden until it ends; then
// tells the user the error the publisher answered in batch mode.
void RunWebPublisher(int16_t mode);

// The results window's publisher commands. Each goes on only when the user can
// be registered as a publisher user, and removes the registration afterwards.
void WebPublisherCommand();
// "Add to ... Catalogues": the chooser of the type, then the request.
void AddToCatalogueCommand(int16_t type, QWidget* owner);
// "New Catalogues": a new catalogue of the type, then the request.
void NewCatalogueCommand(int16_t type, QWidget* owner);

} // namespace reports
