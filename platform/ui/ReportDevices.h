#pragma once
// Connects the report engine's screen device and print dialog to the
// application's UI driver: a preview becomes a PDF in the process's private
// temporary folder that the driver shows (the console driver names the file,
// the scripted one records it) and that is removed when the driver's viewer
// closes, and the print dialog is the driver's.

namespace platform {

void ConnectReportDevicesToDriver();

} // namespace platform
