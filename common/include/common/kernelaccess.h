#pragma once
// Typed readers of kernel properties and the small kernel routines every program
// shares. The readers never fail: a missing property reads as 0 or an empty text,
// and the kernel's answer is left in LastKernelStatus for the caller to look at.

#include <array>
#include <cstdint>
#include <string>

#include <scenecore/gk.h>

namespace common {

// The result of the last kernel call of these readers and of the library's other
// kernel wrappers: after a number reader 1 found, 0 absent, -104 bad handle; after
// GetStringProp the text's length, 0 absent, -104 bad handle.
int16_t& LastKernelStatus();

// The kernel handles of the input data: the kernel file and its current load, and
// three slots the main program keeps beside them. The current kernel report is the
// report code's (reports::reportPage()), one handle for every window that shows it.
struct InputFileHandles {
    GkHandle KernelFile = 0;
    GkHandle CurrentLoad = 0;
    std::array<GkHandle, 3> Slots{};
};
InputFileHandles& inputFileHandles();
inline GkHandle currentLoad()
{
    return inputFileHandles().CurrentLoad;
}

int16_t GetWordProp(GkHandle handle, uint16_t id);
int32_t GetLongProp(GkHandle handle, uint16_t id);
uint32_t GetDWordProp(GkHandle handle, uint16_t id);
double GetDoubleProp(GkHandle handle, uint16_t id);
// At most 2047 bytes of the text: a longer property is cut there.
std::string GetStringProp(GkHandle handle, uint16_t id);
double GetDoubleValue(GkHandle handle, uint16_t id);
int16_t GetWordValue(GkHandle handle, uint16_t id);

// The setters the library uses, each leaving the kernel's status behind.
void SetWordProp(GkHandle handle, uint16_t id, int16_t value);
void SetLongProp(GkHandle handle, uint16_t id, int32_t value);
void SetStringProp(GkHandle handle, uint16_t id, const std::string& value);
void SetDoubleProp(GkHandle handle, uint16_t id, double value);
void RemoveProp(GkHandle handle, uint16_t id);

// The outer of the current load with that key; 0 when there is none.
GkHandle FindOuterByKey(const std::string& key);

// One "nq3DiScale" outer in the current load holding the 3-D image scale.
void StoreImageScale(int16_t scale);

// Deletes the outer and every outer its counted inners place (caps, corner posts
// and top boards are left to the kernel's own delete).
void DeleteOuterWithParts(GkHandle outer);

} // namespace common
