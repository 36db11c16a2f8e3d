/* A pin's number stands above its mode. */
#define CVN_PIN_NO(pin) ((pin) << 8)
