/* The pin settings that Android and smart phones have in common. */
#pragma once

/* TEN(GPIO1) is GPIO10 to GPIO19. */
#define TEN(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9
#define FIRST_HUNDRED(p)                                                                 \
    TEN(p), TEN(p##1), TEN(p##2), TEN(p##3), TEN(p##4), TEN(p##5), TEN(p##6), TEN(p##7), \
        TEN(p##8), TEN(p##9)

enum { TEN(GPIO_MODE_0) };
enum { GPIO_DIR_IN, GPIO_DIR_OUT };
enum { GPIO_PULL_DISABLE, GPIO_PULL_ENABLE };
enum { GPIO_PULL_DOWN, GPIO_PULL_UP };
enum { GPIO_DATA_UNINV };
enum { GPIO_CLKSRC_NONE, GPIO_CLKSRC_32K, GPIO_CLKSRC_24M, GPIO_CLKSRC_26M };
