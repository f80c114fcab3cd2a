/* The kernel's flat API.
 *
 * Every kernel object (file, load, outer, inner, context, report, report page,
 * report item) is named by a GkHandle: a positive number that stays the same
 * for the object's life and is never reused for another object while a stale
 * copy could still name it. 0 names nothing. A null, stale or wrong-kind
 * handle gets the function's bad-handle status and changes nothing.
 *
 * Texts cross as 8-bit C strings and are copied in. Out-texts go into the
 * caller's buffer of the given size: at most size - 1 bytes and always a
 * terminating zero; the result is the text's full length, so a caller whose
 * buffer was too small can ask again with a larger one.
 *
 * Lengths are whole millimetres. The kernel runs on the caller's thread.
 */
#ifndef SCENECORE_GK_H
#define SCENECORE_GK_H

#include <stdint.h>

/* Marks what the shared library shows; everything else in it stays hidden. */
#if defined(__GNUC__)
#define GK_API __attribute__((visibility("default")))
#else
#define GK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t GkHandle;
typedef int16_t GkStatus;

/* Statuses. File functions also return GK_FILE_OPEN_ERROR + cause (2 not
 * found, 3 bad path, 5 access denied, 11 sharing, 13 disk full, 1 other). */
#define GK_OK 0
#define GK_FOUND 1
#define GK_ABSENT 0
#define GK_OUT_OF_RANGE (-5)
#define GK_NOT_IN_LIST (-6)
#define GK_BAD_FILE (-100)
#define GK_BAD_LOAD (-101)
#define GK_BAD_INNER (-102)
#define GK_BAD_PROPERTY_SET (-104)
#define GK_BAD_CONTEXT (-106)
#define GK_BAD_OUTER (-200)
#define GK_NO_IMAGE_WRAP (-7)
#define GK_FILE_OPEN_ERROR 100
#define GK_FILE_FORMAT_ERROR 200
#define GK_FILE_IO_ERROR 300

/* Files and loads. A file is owned by its caller; it owns its loads. */
GK_API GkHandle GkNewFile(void);
/* Frees the file with everything it owns. 0, -100. */
GK_API GkStatus GkDeleteFile(GkHandle file);
/* Deletes the file's loads, then reads the kernel file at path. 0; 100 + cause
 * when it cannot be opened; 200 when it is no sound kernel file; 300 on a read
 * error. After a failure the file has no loads. -100. */
GK_API GkStatus GkFileLoad(GkHandle file, const char* path);
/* Writes a temporary file beside path and renames it over path, so a failed
 * save leaves the old file whole. 0; 100 + cause when the file cannot be
 * created (an empty path, a folder, a read-only file, a folder that cannot be
 * written); 300 when writing fails; -100. */
GK_API GkStatus GkFileSave(GkHandle file, const char* path);
/* A new empty load appended to the file; -100 for a bad file. */
GK_API GkHandle GkFileNewLoad(GkHandle file);
/* The load at index (from 0); 0 when out of range; -100 for a bad file. */
GK_API GkHandle GkFileGetLoad(GkHandle file, int32_t index);
/* Removes the load from its file and frees it. 0, -101. */
GK_API GkStatus GkFileDeleteLoad(GkHandle load);

/* Outers of a load: each new outer is appended to the load's outers; 0 for a
 * bad load. */
GK_API GkHandle GkLoadNewBoxOuter(GkHandle load);
GK_API GkHandle GkLoadNewTruckOuter(GkHandle load);
GK_API GkHandle GkLoadNewConeOuter(GkHandle load);
GK_API GkHandle GkLoadNewBottleOuter(GkHandle load);
GK_API GkHandle GkLoadNewTrapOuter(GkHandle load);
GK_API GkHandle GkLoadNewOffTrapOuter(GkHandle load);
GK_API GkHandle GkLoadNewBagOuter(GkHandle load);
GK_API GkHandle GkLoadNewEllipticConeOuter(GkHandle load);
GK_API GkHandle GkLoadNewOffEllipticBottleOuter(GkHandle load);
GK_API GkHandle GkLoadNewVTrayOuter(GkHandle load);
GK_API GkHandle GkLoadNewCutAwyOuter(GkHandle load);
GK_API GkHandle GkLoadNewInvertTrapContainerOuter(GkHandle load);

/* The first outer in load order whose string property id equals text byte for
 * byte (an outer without it has the empty text); 0 when none; -101. The Level
 * forms only consider outers whose level (450) equals level. By name: id 0. */
GK_API GkHandle GkLoadFindOuterByString(GkHandle load, const char* text, uint16_t id);
GK_API GkHandle GkLoadFindOuterByStringLevel(GkHandle load, const char* text, int16_t level, uint16_t id);
GK_API GkHandle GkLoadFindOuterByName(GkHandle load, const char* name);
GK_API GkHandle GkLoadFindOuterByNameLevel(GkHandle load, const char* name, int16_t level);
/* Removes the outer's corner posts, every inner of the load that places the
 * outer, every context that shows it (focus or frame) with the report items
 * showing those contexts, then the outer with its own inners; the outers those
 * placed stay. 0, -200. */
GK_API GkStatus GkLoadDeleteOuter(GkHandle outer);
GK_API GkHandle GkOuterGetLoad(GkHandle outer);
/* Same class, properties, face data and inners (placing the same items), in
 * the same load; independent of the source. 0 for a bad outer. */
GK_API GkHandle GkOuterClone(GkHandle outer);

/* Inners. A new inner places item in container at (x, y, z) with an
 * orientation 0-23; its sequence number is the count of inners before it.
 * 0 for a bad handle, an orientation out of range, an item of another load,
 * or an item that is or holds the container. */
GK_API GkHandle GkOuterNewInner(GkHandle container, int32_t x, int32_t y, int32_t z, int16_t orientation,
                                GkHandle item);
/* Inners whose item is no kernel part (level 601-606), at most 32767; 0 bad. */
GK_API int16_t GkOuterGetNumInners(GkHandle outer);
/* Over all inners, from 0; 0 when none. */
GK_API GkHandle GkOuterGetInner(GkHandle outer, int32_t index);
/* The first inner with that sequence number; 0 when it is negative, not below
 * the number of inners, or carried by none. */
GK_API GkHandle GkOuterGetInnerBySequence(GkHandle outer, int16_t sequence);
/* Removes the inner; every sequence number above its own drops by one. -102. */
GK_API GkStatus GkOuterDeleteInner(GkHandle inner);
GK_API GkHandle GkInnerGetOuter(GkHandle inner);
/* -102; -200 for a bad outer; -106 for an outer of another load or one that
 * is or holds the inner's container. */
GK_API GkStatus GkInnerSetOuter(GkHandle inner, GkHandle outer);
/* A bad inner reads as 0 and returns -102. Null out pointers are skipped. */
GK_API GkStatus GkInnerGetPos(GkHandle inner, int32_t* x, int32_t* y, int32_t* z);
GK_API GkStatus GkInnerSetPos(GkHandle inner, int32_t x, int32_t y, int32_t z);
GK_API GkStatus GkInnerGetOrientation(GkHandle inner, int16_t* code);
/* Keeps the inner's lowest corner; -5 for a code outside 0-23. */
GK_API GkStatus GkInnerSetOrientation(GkHandle inner, int16_t code);
/* 0 for a bad inner. */
GK_API int32_t GkInnerGetSequenceNo(GkHandle inner);
GK_API GkStatus GkInnerSetSequenceNo(GkHandle inner, int32_t number);

/* z of each inner = the sum of the oriented heights of those before it in
 * sequence order; kernel parts are skipped. 0, -200. */
GK_API GkStatus GkOuterStack(GkHandle outer);
/* For axis bits 1 length, 2 width, 4 height: shift the inners so their lowest
 * coordinate is 0 and set 1001-1003 to the extent used. 0, -5, -200. */
GK_API GkStatus GkOuterClamp(GkHandle outer, int16_t axes);

/* Unit-load building. The kernel's parts (corner posts, caps, top boards) are
 * box outers of levels 601-606 that the kernel makes and places by inners
 * appended after the others: stacking leaves them, clamping moves them,
 * GkOuterGetNumInners leaves them out. A set-up first removes the parts of its
 * kind, so it never doubles them; a removal deletes the part outers too unless
 * another outer still places them. All: 0, -101 for a bad load, -200 for a bad
 * outer or one of another load. */
/* Caps of every item of the outer that asks for them (3001 first cap over the
 * item with 3000 colour, 3004 thickness, 3005 skirt; 3051 second cap under it
 * with 3050, 3054, 3055). */
GK_API GkStatus GkLoadSetupCaps(GkHandle load, GkHandle outer);
/* Removes every kernel part of the outer: corner posts, caps and top board. */
GK_API GkStatus GkLoadDeleteCaps(GkHandle load, GkHandle outer);
/* When the outer's 3267 is set: a board on the top of the load (thickness 3269,
 * overhang 3271 on each side, colour 3268). */
GK_API GkStatus GkLoadSetupTopBoard(GkHandle load, GkHandle outer);
/* When the outer's 3101 is 1: an angle post at each vertical edge of the load
 * (flange 3104, thickness 3105, colour 3100); the pallet base (level 50) is not
 * part of the load they hold. */
GK_API GkStatus GkLoadSetupCornerPosts(GkHandle load, GkHandle outer);
GK_API GkStatus GkLoadRemoveCornerPosts(GkHandle load, GkHandle outer);
/* Refreshes each layer (level 375) the outer places from the load's pattern
 * outer (level 350) named by the layer's 460: the layer gets copies of the
 * pattern's inners with their sequence numbers, mirrored by the layer's 451
 * (bit 1 along the length, bit 2 along the width). 0, -200. */
GK_API GkStatus GkOuterUpdatePatterns(GkHandle outer);

/* A new box outer holding the pallet of a pallet style file (.PA4): one part
 * outer per board type its boards use and one inner per board, in orientation
 * 0, 1 (turned) or 12 (on its side); sizes and positions are the file's
 * millimetres times the multiplier (0 counts as 1). The pallet's 1001/1002 are
 * the boards' footprint, 1003 the top of its last layer, 1069 = 0. 0 for a bad
 * load, and 0 with a line in the kernel log, the load unchanged, for a file
 * that cannot be read, is damaged or goes beyond 10 layers, 50 boards or 20
 * board types, or a negative multiplier. */
GK_API GkHandle GkLoadNewPalletOuter(GkHandle load, const char* path, double multiplier);

/* Image wraps. The folder of the image-wrap files (null or empty: none); 0. */
GK_API GkStatus IwSetDSHDir(const char* folder);
/* With mode 2: reads the image-wrap file of that name in the folder and
 * attaches it to the outer's faces, setting 3236 = the mode and 3237 = the
 * name; 0. -7, with 3236 and 3237 removed, when it cannot be attached: no
 * folder set, a name that is not one plain file name (no folder, "/", "\\",
 * ":" or ".."), a missing or damaged file. -5 for another mode, -200. */
GK_API GkStatus GkOuterSetImageWrap(GkHandle outer, const char* name, int16_t mode);

/* View contexts and reports, objects of a load saved with it. */
GK_API GkHandle GkLoadNewContext(GkHandle load);
GK_API GkHandle GkLoadFindContextByString(GkHandle load, const char* text, uint16_t id);
/* Removes the report items that show the context, then the context. 0, also
 * for a bad handle. */
GK_API GkStatus GkLoadDeleteContext(GkHandle context);
/* 0; -106 bad context or an outer of another load; -200 bad outer. */
GK_API GkStatus GkContextSetFocusOuter(GkHandle context, GkHandle outer);
GK_API GkStatus GkContextSetCoordOuter(GkHandle context, GkHandle outer);
GK_API GkHandle GkContextGetFocusOuter(GkHandle context);
/* -101 for a bad load. */
GK_API GkHandle GkLoadNewReport(GkHandle load);
GK_API GkHandle GkLoadFindReportByString(GkHandle load, const char* text, uint16_t id);
/* Deletes the report with its pages and items. 0, -101. */
GK_API GkStatus GkLoadDeleteReport(GkHandle report);

/* Report pages. Positions and sizes are page units of 1/100 inch, y down,
 * relative to the report's margins; nothing is clipped to the page size.
 * Calls on a bad report return -101 (handles: 0) and change nothing; a bad
 * page or item gives -6. Drawing calls add to the current page, and return -5
 * (adding nothing) while no page has been made current. Colours are RGB
 * values r + 256 g + 65536 b. Text flags: 0 left, 2 right, 16 word break. */

/* Appends a font (average character width, height, weight, face) and returns
 * its index, counting from 0 in the order of adding; -5 past 32767 fonts. */
GK_API int16_t GkRptAddFont(GkHandle report, int32_t width, int32_t height, int32_t weight, const char* face);
/* Makes the page current, first appending empty pages up to it. -5 for an
 * index below 0 or from 10000 on (nothing appended). */
GK_API GkStatus GkRptSetPageNo(GkHandle report, int32_t index);
/* The number of pages, page 0 included; 0 for a bad report. */
GK_API int32_t GkRptGetNumPages(GkHandle report);
GK_API GkHandle GkRptGetPage(GkHandle report, int32_t index);
GK_API GkStatus GkRptSetPageSize(GkHandle report, int32_t width, int32_t height);
/* The preview shows the page with its window origin at (-x, y). */
GK_API GkStatus GkRptSetPageOrg(GkHandle report, int32_t x, int32_t y);
GK_API GkStatus GkRptSetMargins(GkHandle report, int32_t left, int32_t top);
/* The pixel rectangle whose corner the preview puts the page at; it clips
 * nothing. */
GK_API GkStatus GkRptSetDisplayRect(GkHandle report, int32_t x, int32_t y, int32_t width, int32_t height);
/* Preview scale (100 + offset) %; -5 for an offset outside -100 to 1000. */
GK_API GkStatus GkRptSetZoom(GkHandle report, int32_t offset);

GK_API GkStatus GkRptDrawText(GkHandle report, const char* text, int32_t flags, int32_t font, int32_t x, int32_t y,
                              int32_t width, int32_t height);
/* A framed text box filled with back and written in textColour; its anchor is
 * (-1, -1), so transfers skip it while the hit test finds it. The last flag is
 * taken for the callers' sake and changes nothing. */
GK_API GkStatus GkRptDrawRect(GkHandle report, const char* text, int32_t flags, int32_t font, int32_t x, int32_t y,
                              int32_t width, int32_t height, uint32_t back, uint32_t textColour, int32_t flag);
/* An annotation: a framed, filled text box with a leader and arrow to the
 * anchor. The text is cut to 4095 bytes. The new item, or 0 (also without a
 * current page or for a bad report). */
GK_API GkHandle GkRptDrawAnno(GkHandle report, const char* text, int32_t flags, const char* face, int32_t fontHeight,
                              int32_t bold, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t back,
                              uint32_t textColour, uint32_t lineColour, int32_t anchorX, int32_t anchorY);
/* The image file scaled into the rectangle; read when the page is drawn. */
GK_API GkStatus GkRptDrawBitmap(GkHandle report, const char* path, int32_t x, int32_t y, int32_t width, int32_t height);
GK_API GkStatus GkRptDrawLine(GkHandle report, int32_t x, int32_t y, int32_t dx, int32_t dy);
/* The context's view of the load fitted into the rectangle each time the page
 * is drawn. A null context adds an item that draws nothing; a context of
 * another load, or a handle that names no context, gives -106. */
GK_API GkStatus GkRptDrawLoad(GkHandle report, GkHandle context, int32_t x, int32_t y, int32_t width, int32_t height);

/* Copies every framed box with an anchor (both coordinates >= 0) on the
 * source's current page onto the target's current page; how many (at most
 * 32767). 0 when either report is bad or has no current page. */
GK_API int16_t GkRptTransferAnno(GkHandle source, GkHandle target);
/* The index-th item of the page in the order added; 0 when there is none. */
GK_API GkHandle GkRptPageGetItem(GkHandle page, int32_t index);
/* The first framed box of the page, in the order added, whose anchor lies
 * within 8 units of (x, y) on both axes (onAnchor 1) or whose box strictly
 * contains the point (onAnchor 0); 0 when none. x and y are without the
 * margins; boxes without an anchor are found by their box only. */
GK_API GkHandle GkRptPageGetAnnotation(GkHandle page, int32_t x, int32_t y, int16_t* onAnchor);
/* Fills every out value and returns the text's length: texts through the
 * bounded copy (sizes are the buffers' sizes, lengths the full lengths), bold
 * 1 or 0, the rectangle with the margins, the anchor without. A table box
 * tells its report font's face and height. A bad item writes nothing and
 * returns 0. Null out pointers are skipped. */
GK_API int32_t GkRptPageAnnoGetInfo(GkHandle item, char* text, int32_t textSize, int32_t* textLength, char* face,
                                    int32_t faceSize, int32_t* faceLength, int32_t* height, int16_t* bold,
                                    uint32_t* back, uint32_t* textColour, uint32_t* lineColour, int32_t* left,
                                    int32_t* top, int32_t* right, int32_t* bottom, int32_t* anchorX, int32_t* anchorY);
/* The item's rectangle with the margins. 0, -6. */
GK_API GkStatus GkRptPageAnnoGetRect(GkHandle item, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
/* Removes the item from the page and frees it. 0; -6 when it is not on it. */
GK_API GkStatus GkRptPageDeleteItem(GkHandle page, GkHandle item);

/* Properties of any object: a setter replaces a value of any class; 0, -104;
 * -5 for a length, width or height (1001-1003) below 0 or not a number.
 * Getters: 1 found (value written), 0 absent or of another width (untouched),
 * -104. The 32-bit getters read DWord and Long, the 16-bit getters Word and
 * Short, keeping the bits. */
GK_API GkStatus GkSetDouble(GkHandle h, uint16_t id, double value);
GK_API GkStatus GkSetString(GkHandle h, uint16_t id, const char* text);
GK_API GkStatus GkSetDWord(GkHandle h, uint16_t id, uint32_t value);
GK_API GkStatus GkSetLong(GkHandle h, uint16_t id, int32_t value);
GK_API GkStatus GkSetWord(GkHandle h, uint16_t id, uint16_t value);
GK_API GkStatus GkSetShort(GkHandle h, uint16_t id, int16_t value);
GK_API GkStatus GkGetDouble(GkHandle h, uint16_t id, double* value);
GK_API GkStatus GkGetDWord(GkHandle h, uint16_t id, uint32_t* value);
GK_API GkStatus GkGetLong(GkHandle h, uint16_t id, int32_t* value);
GK_API GkStatus GkGetWord(GkHandle h, uint16_t id, uint16_t* value);
GK_API GkStatus GkGetShort(GkHandle h, uint16_t id, int16_t* value);
/* The string's full length; 0 when absent (buffer untouched); -104. */
GK_API int32_t GkGetString(GkHandle h, uint16_t id, char* buffer, int32_t size);
/* The class name ("CPropertyDouble", "CPropertyString", "CPropertyDWord",
 * "CPropertyLong", "CPropertyWord", "CPropertyShort") and its length; 0 absent. */
GK_API int32_t GkGetType(GkHandle h, uint16_t id, char* buffer, int32_t size);
/* 1 removed, 0 absent, -104. */
GK_API GkStatus GkRemoveProp(GkHandle h, uint16_t id);
/* A walk over every id in ascending order: the start is -1 when there are
 * properties and 0 when there are none (or the handle is bad). Each next call
 * writes the id at the position and returns the following position, 0 after
 * the last. Positions survive edits of the set during the walk. */
GK_API int32_t GkGetStartPosition(GkHandle h);
GK_API int32_t GkGetNextPosition(GkHandle h, int32_t position, uint16_t* id);

/* Face data in percent of the face. Faces 0-5 (A-F); a setter also writes the
 * inside twin face + 6. -5 for a face outside 0-5 or a value out of range;
 * -200 for an outer of another class. */
GK_API GkStatus GkVTrayOuterSetFaceHeight(GkHandle outer, int16_t face, double h1, double h2, double h3, double h4,
                                          double h5, double h6);
GK_API GkStatus GkVTrayOuterSetFaceWidth(GkHandle outer, int16_t face, double w1, double w2, double w3, double w4,
                                         double w5);
GK_API GkStatus GkVTrayOuterGetFaceHeight(GkHandle outer, int16_t face, double* h1, double* h2, double* h3, double* h4,
                                          double* h5, double* h6);
GK_API GkStatus GkVTrayOuterGetFaceWidth(GkHandle outer, int16_t face, double* w1, double* w2, double* w3, double* w4,
                                         double* w5);
GK_API GkStatus GkCutAwyOuterSetFaceHeight(GkHandle outer, int16_t face, double bottom, double top);
GK_API GkStatus GkCutAwyOuterSetFaceWidth(GkHandle outer, int16_t face, double left, double right);
GK_API GkStatus GkCutAwyOuterGetFaceHeight(GkHandle outer, int16_t face, double* bottom, double* top);
GK_API GkStatus GkCutAwyOuterGetFaceWidth(GkHandle outer, int16_t face, double* left, double* right);

/* Devices. A device context is the id of a painter (a gk::Painter*, see
 * scenecore/painter.h; C++ callers use gk::attachDevice) attached by its
 * caller, who keeps it alive until it is detached. Ids are positive and not
 * reused while the process could still hold an old one. */
typedef int32_t GkDevice;
/* 0 for a null painter. */
GK_API GkDevice GkDeviceAttach(void* painter);
/* 0; -106 for an id that names no attached painter. */
GK_API GkStatus GkDeviceDetach(GkDevice device);

/* Report pages on devices; -106 for a device that is not attached (nothing
 * drawn or changed). */

/* One page with the report's display rectangle, zoom and page origin; -5,
 * drawing nothing, for a page that does not exist. */
GK_API GkStatus GkRptOnPreview(GkHandle report, GkDevice device, int32_t page);
/* One page in a 0.01-inch mapping from the device's corner. Quality 2 draws
 * through an image of half the device's resolution; any quality but 0 draws
 * load pictures in draft manner. -5 for a page that does not exist. */
GK_API GkStatus GkRptOnPrint(GkHandle report, GkDevice device, int32_t page, int32_t quality);
/* Moves the anchor (part 1) or the box (part 0) of a framed box by (dx, dy);
 * any other part moves nothing. Then, unless device is 0, the old place is
 * painted over in pen and the box drawn at its new place with the preview's
 * mapping. 0; -6 for an item that is no framed box; -106 for a device that is
 * not attached (nothing moves). */
GK_API GkStatus GkRptPageAnnoMove(GkHandle item, int32_t dx, int32_t dy, int32_t part, GkDevice device, uint32_t pen);
/* Gives a framed box the rectangle (margins included, put in order) and draws
 * it as GkRptPageAnnoMove does, with its eight sizing handles when handles is
 * -1. 0, -6, -106. */
GK_API GkStatus GkRptPageAnnoResize(GkHandle item, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                    GkDevice device, uint32_t pen, int32_t handles);

/* Draws the context's focus outer into the device: seen through its
 * projection (200: 0 plan, 1 pictorial, 2 side, 3 from below) after its view
 * orientation (201), fitted into its drawing area (210-213, pixels; by
 * default the whole device), with its labels, caption and picture number.
 * The drawn count is kept even when the area is 0 x 0. mode is unused (0).
 * 0; -101 bad load; -106 bad context, a context of another load or a device
 * that is not attached. A context without a focus draws nothing. */
GK_API GkStatus GkLoadDraw(GkHandle load, GkHandle context, GkDevice device, int32_t mode);
/* The inners the last drawing of the outer as a focus drew (only those below
 * its sequence stop 3234; kernel parts left out), at most 32767; 0 bad. */
GK_API int16_t GkOuterGetNumInnersDrawn(GkHandle outer);

/* The log. A null or empty path restores the default (the user's private
 * temporary folder + "scenecore.log"). Writing fails silently. */
GK_API void GkLogSetPath(const char* path);
GK_API int32_t GkLogGetPath(char* buffer, int32_t size);
GK_API void GkLogError(const char* text);

#ifdef __cplusplus
}
#endif

#endif
