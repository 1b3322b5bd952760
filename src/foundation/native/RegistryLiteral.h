// Registry roots, keys and value names the program reads and writes. Every key also comes with
// a trailing backslash (the same name with "_"), for building sub-keys. Static and stateless.
#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace kelp::foundation {

// Compile-time constants in three groups: root handles (HKEY_), key paths (RKEY_) and value names
// (RENT_). A registry call takes one of each: the handle as root, the path as key and the value
// name as entry. The paths do not contain their root, so the caller must pick the matching handle.
class RegistryLiteral {
public:
    // The predefined root handles, as the registry library takes them.
    static constexpr std::int32_t HKEY_CLASSES_ROOT = static_cast<std::int32_t>(0x80000000u);
    // The cast keeps the 32 bits but makes the number negative: 0x80000001 becomes -2147483647.
    // Compare handles for equality, not by sign or size.
    static constexpr std::int32_t HKEY_CURRENT_USER = static_cast<std::int32_t>(0x80000001u);
    static constexpr std::int32_t HKEY_LOCAL_MACHINE = static_cast<std::int32_t>(0x80000002u);
    static constexpr std::int32_t HKEY_USERS = static_cast<std::int32_t>(0x80000003u);
    static constexpr std::int32_t HKEY_PERFORMANCE_DATA = static_cast<std::int32_t>(0x80000004u);
    static constexpr std::int32_t HKEY_CURRENT_CONFIG = static_cast<std::int32_t>(0x80000005u);
    static constexpr std::int32_t HKEY_DYN_DATA = static_cast<std::int32_t>(0x80000006u);

    // The MP and SP constants hold the same path, so under one root handle both reach the same
    // key. A change to one pair separates them.
    static constexpr const char *RKEY_MP_ROOT = "Software\\Talvor\\Freestand";
    // Must stay equal to the name without "_" plus one backslash. Appending "CPSI" here gives the
    // path in RKEY_CPSI.
    static constexpr const char *RKEY_MP_ROOT_ = "Software\\Talvor\\Freestand\\";
    static constexpr const char *RKEY_SP_ROOT = "Software\\Talvor\\Freestand";
    static constexpr const char *RKEY_SP_ROOT_ = "Software\\Talvor\\Freestand\\";
    static constexpr const char *RKEY_CPSI = "Software\\Talvor\\Freestand\\CPSI";
    static constexpr const char *RKEY_CPSI_ = "Software\\Talvor\\Freestand\\CPSI\\";
    // Adjacent literals are joined by the compiler, so the path ends in "Drivers\Version-3". The
    // first piece must keep its closing backslash, or the two components would run together.
    static constexpr const char *RKEY_PRINTER =
        "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\"
        "Version-3";
    static constexpr const char *RKEY_PRINTER_ =
        "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\"
        "Version-3\\";
    static constexpr const char *RKEY_ICS = "SYSTEM\\CurrentControlSet\\Services\\SharedAccess";
    static constexpr const char *RKEY_ICS_ =
        "SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\";
    // The standard and domain lists differ only in the profile component; Windows applies the
    // domain profile while the machine is connected to its domain, so a firewall entry meant for
    // both needs writing to both keys.
    static constexpr const char *RKEY_ICS_STANDARD_APP_LIST =
        "SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\"
        "StandardProfile\\AuthorizedApplications\\List";
    static constexpr const char *RKEY_ICS_STANDARD_APP_LIST_ =
        "SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\"
        "StandardProfile\\AuthorizedApplications\\List\\";
    static constexpr const char *RKEY_ICS_DOMAIN_APP_LIST =
        "SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\"
        "DomainProfile\\AuthorizedApplications\\List";
    static constexpr const char *RKEY_ICS_DOMAIN_APP_LIST_ =
        "SYSTEM\\CurrentControlSet\\Services\\SharedAccess\\Parameters\\FirewallPolicy\\"
        "DomainProfile\\AuthorizedApplications\\List\\";
    static constexpr const char *RKEY_PRNFWP = "SYSTEM\\CurrentControlSet\\Services\\PrnFwp";
    static constexpr const char *RKEY_PRNFWP_ = "SYSTEM\\CurrentControlSet\\Services\\PrnFwp\\";
    static constexpr const char *RKEY_PAR1284 =
        "SYSTEM\\CurrentControlSet\\Services\\PAR1284\\Parameters";
    static constexpr const char *RKEY_PAR1284_ =
        "SYSTEM\\CurrentControlSet\\Services\\PAR1284\\Parameters\\";
    static constexpr const char *RKEY_INSTALLER =
        "Software\\Policies\\Microsoft\\Windows\\Installer";
    static constexpr const char *RKEY_INSTALLER_ =
        "Software\\Policies\\Microsoft\\Windows\\Installer\\";
    // Windows keeps its own version details here; the RENT_NT_ names below are values of this key.
    static constexpr const char *RKEY_NT_CURRENT =
        "Software\\Microsoft\\Windows NT\\CurrentVersion";
    static constexpr const char *RKEY_NT_CURRENT_ =
        "Software\\Microsoft\\Windows NT\\CurrentVersion\\";

    // Value names, not paths: they go in the entry argument and must not be appended to a key.
    static constexpr const char *RENT_ROOT_DIR = "InstallDir";
    static constexpr const char *RENT_LOG_LVL = "Level";
    static constexpr const char *RENT_CPSI_MEM_LVL = "MemoryLevel";
    static constexpr const char *RENT_CPSI_MEM_UNIT = "MemoryUnitMb";
    static constexpr const char *RENT_NT_PRODUCT_NAME = "ProductName";
    static constexpr const char *RENT_NT_CURRENT_VERSION = "CurrentVersion";
    // Windows stores the service pack text under this name, and the value is absent when no
    // service pack is installed.
    static constexpr const char *RENT_NT_CSD_VERSION = "CSDVersion";
    static constexpr const char *RENT_NT_SUB_VERSION = "SubVersionNumber";
    static constexpr const char *RENT_INSTALLER_LOGGING = "Logging";

    // The product key under the local machine, without and with the trailing backslash.
    static QString getRootKey();
    // Append a sub-key without a leading backslash; a doubled one makes an empty component, which
    // RegistryAccess refuses.
    static QString getRootKey_();
};

} // namespace kelp::foundation
