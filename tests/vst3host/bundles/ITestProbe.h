#pragma once

#include <cstdint>

// What a test bundle tells the test about how the host used it. Reached, like
// the maker's controller extension, by a dynamic_cast from the edit controller.
class ITestProbe
{
public:
    // Index of the factory class whose processor was created, -1 for none.
    virtual int32_t CreatedClassIndex() const = 0;
    // Number of createInstance calls the factory served.
    virtual int32_t CreateInstanceCalls() const = 0;
    // Number of PrepareForHostInit calls, and whether the first came before the
    // processor was initialised.
    virtual int32_t PrepareForHostInitCalls() const = 0;
    virtual bool PreparedBeforeInit() const = 0;

protected:
    ~ITestProbe() = default;
};
