#pragma once

struct cvn_desc_pin {
    struct pin_id id;
    const char* pad;
    const char* chip;
    struct {
        int mode, line;
    } eint;
    struct {
        int mode;
        const char* name;
    } functions[8];
};

#define NO_EINT_SUPPORT (-1)
#define CVN_EINT_FUNCTION(mode, line) \
    { mode, line }
#define CVN_FUNCTION(mode, name) \
    { mode, name }
#define CVN_PIN(id, pad, chip, eint, ...) \
    {                                     \
        id, pad, chip, eint, {            \
            __VA_ARGS__                   \
        }                                 \
    }
