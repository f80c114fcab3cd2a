#pragma once
// The identifiers of the loading component, in their registry form.

namespace loadcalc {

inline constexpr const char* LIBID_LoaderLib = "{BE732FD7-312F-46FD-ACF9-1B4B45B943D3}";
inline constexpr const char* CLSID_CLoader = "{D7C7A12D-96DD-4B3A-9CB6-D785BBBF724E}";
inline constexpr const char* IID_ICLoader = "{2A98F08E-0500-42E3-82FA-A40E35282C77}";
inline constexpr const char* CLoaderClassName = "CLoader Class";
inline constexpr int LoaderLibVersionMajor = 1;
inline constexpr int LoaderLibVersionMinor = 0;
inline constexpr int LoaderLibLocale = 0x409;

} // namespace loadcalc
