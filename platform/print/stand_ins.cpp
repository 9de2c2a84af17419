// Until the PDF document lands: A4 and no destination, and no document can be made.
#include "platform/print/printjob.h"

PrintSetup PrintSetupDefault() {
    return PrintSetup{};
}

PageSink* PrintJobOpen(const PrintSetup&, std::string_view, std::string* pdfPath,
                       std::string* error) {
    pdfPath->clear();
    *error = "printing is not available yet";
    return nullptr;
}

PrintSubmitResult PrintJobSubmit(const PrintSetup&, const std::string&, std::string_view,
                                 std::string* error) {
    *error = "printing is not available yet";
    return PrintSubmitResult::FAILED;
}
