#pragma once

#include <stddef.h>

struct pin_id {
    int number;
    const char* name;
};

#define PINCTRL_PIN(number, name) \
    { number, name }
