/* A C99 program that knows only the public header. It makes INPUT jump to a new chain. */

#include <arprules.h>

int main(void) {
    union {
        struct arpt_entry entry;
        char bytes[sizeof(struct arpt_entry) + XT_ALIGN(sizeof(struct xt_standard_target))];
    } rule = {.bytes = {0}};
    struct arptc_handle* handle = arptc_init("filter");

    rule.entry.target_offset = sizeof rule.entry;
    rule.entry.next_offset = sizeof rule;
    arpt_get_target(&rule.entry)->u.user.target_size = sizeof rule - sizeof rule.entry;
    arpt_get_target(&rule.entry)->u.user.name[0] = 'c';

    return !(handle && arptc_create_chain("c", &handle) &&
             arptc_append_entry("INPUT", &rule.entry, &handle) && arptc_commit(&handle));
}
