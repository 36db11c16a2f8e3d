/* What a smart phone's drivers define for the generated macros. */
#pragma once

#include "gpio.h"

enum { FIRST_HUNDRED(HW_GPIO) };
enum { GPIO_MODE_DEFAULT };
enum { GPIO_DATA_OUT0, GPIO_DATA_OUT1 };
enum { TEN(GPIO_CLK_OUT) };
enum { TEN(IRQ_EINT) };
