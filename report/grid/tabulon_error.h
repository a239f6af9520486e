#pragma once
// A failure a member reports with a result code and an error text (UTF-8).
// The control's guard turns it into the member's result; any other exception
// becomes E_FAIL with its text.
#include <stdexcept>
#include <string>

#include "platform/com/result.h"

namespace tabulon {

class TabulonError : public std::runtime_error {
public:
    TabulonError(platform::com::HRESULT code, const std::string& text)
        : std::runtime_error(text), code_(code) {}
    platform::com::HRESULT Code() const { return code_; }

private:
    platform::com::HRESULT code_;
};

}  // namespace tabulon
