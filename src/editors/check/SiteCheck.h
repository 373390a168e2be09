// The checks that a site's records agree with each other, and what they find.
#pragma once

#include "model/uSiteData.h"

enum class TCheckStatus : std::uint8_t { Ok, Warning, Error };

// One finding.
struct TFaultItem {
    std::string Text;
    std::string Info;
    const char* Hint; // what to do about it
};

// One kind of fault.
struct TFaultNode {
    const char* Name;
    const char* Hint;
    std::vector<TFaultItem> Items;
    TCheckStatus Severity = TCheckStatus::Error;

    // The name with the number of findings.
    std::string Title() const;
    TCheckStatus Status() const { return Items.empty() ? TCheckStatus::Ok : Severity; }
};

// One check.
struct TSectionNode {
    const char* Name;
    const char* Hint;
    std::vector<TFaultNode> Faults;

    // The worst of its faults'.
    TCheckStatus Status() const;
};

using TSections = std::vector<TSectionNode>;

TSections CheckSite(const TSiteData& site);

// For the clipboard.
std::string ReportText(const TSections& sections);
