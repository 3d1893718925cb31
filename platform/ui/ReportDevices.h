#pragma once
// Connects the report engine's screen device and print dialog to the
// application's UI driver: a preview becomes a PDF in the temporary folder
// that the driver shows (the console driver names the file, the scripted one
// records it), and the print dialog is the driver's.

namespace platform {

void ConnectReportDevicesToDriver();

} // namespace platform
