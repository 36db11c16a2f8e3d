/* What an Android phone's drivers define for the generated macros. */
#pragma once

#include "dcl.h"
#include "gpio.h"

enum { FALSE, TRUE };

enum {
    FIRST_HUNDRED(GPIO),
    TEN(GPIO10),
    TEN(GPIO11),
    TEN(GPIO12),
    TEN(GPIO13),
    TEN(GPIO14),
    TEN(GPIO15),
    TEN(GPIO16),
    TEN(GPIO17),
    TEN(GPIO18),
    TEN(GPIO19),
    TEN(GPIOEXT)
};
enum { GPIO_OUT_ZERO, GPIO_OUT_ONE };
enum { GPIO_SMT_DISABLE, GPIO_SMT_ENABLE };
enum { TEN(CLK_OUT) };

enum { GPIO_VIO18, GPIO_VIO28, MSDC_VMC, MSDC_VGP1, MUSB_VUSB33 };

enum { KEY_VOLUMEDOWN = 114, KEY_VOLUMEUP, KEY_POWER, KEY_CAMERA = 212 };

struct key {
    int code;
    const char* name;
};
