#pragma once
// Sets or unsets an environment variable for the lifetime of the object and
// restores the previous value afterwards.

#include <cstdlib>
#include <optional>
#include <string>

namespace morvane::test {

class ScopedEnv {
public:
    /// A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name))
            FOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* FName;
    std::optional<std::string> FOld;
};

} // namespace morvane::test
