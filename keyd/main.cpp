#include "keyd/Crypto.h"
#include "keyd/Salt.h"
#include "keyd/Server.h"
#include "keyd/Settings.h"

int main() {
    keyd::loadSettings();
    keyd::cal_init();
    keyd::genSaltSession();
    keyd::socket_work();
}
