// Preloaded into the daemon. Each call below fails while the daemon's working folder holds a file
// named after the fault.

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <openssl/evp.h>

#define REAL(function) reinterpret_cast<decltype(&function)>(dlsym(RTLD_NEXT, #function))

namespace {

bool armed(const char* fault) {
    return access(fault, F_OK) == 0;
}

bool hasType(int descriptor, mode_t type) {
    struct stat status;
    return fstat(descriptor, &status) == 0 && (status.st_mode & S_IFMT) == type;
}

int failWith(int error) {
    errno = error;
    return -1;
}

}  // namespace

// Like a bad sector that begins at byte 10: the bytes before it still arrive.
ssize_t read(int file, void* buffer, size_t size) {
    constexpr off_t kBadSector = 10;
    if (!armed("fail-read"))
        return REAL(read)(file, buffer, size);
    const off_t good = kBadSector - lseek(file, 0, SEEK_CUR);
    return good > 0 ? REAL(read)(file, buffer, good) : failWith(EIO);
}

ssize_t write(int file, const void* buffer, size_t size) {
    if (armed("fail-reply") && hasType(file, S_IFSOCK))
        shutdown(file, SHUT_WR);  // The write then raises SIGPIPE, as when the client has gone.
    const bool cut = armed("fail-write") && hasType(file, S_IFREG);
    return REAL(write)(file, buffer, cut ? size / 2 : size);
}

int fsync(int file) {
    const char* fault = hasType(file, S_IFDIR) ? "fail-folder-sync" : "fail-sync";
    return armed(fault) ? failWith(EIO) : REAL(fsync)(file);
}

int accept(int listener, sockaddr* peer, socklen_t* size) {
    const int client = REAL(accept)(listener, peer, size);
    if (!armed("fail-accept"))
        return client;
    close(client);
    return failWith(ECONNABORTED);
}

int getentropy(void* buffer, size_t size) {
    return armed("fail-random") ? failWith(EIO) : REAL(getentropy)(buffer, size);
}

int EVP_EncryptUpdate(EVP_CIPHER_CTX* cipher, unsigned char* out, int* produced,
                      const unsigned char* in, int size) {
    const char* fault = size == 16 ? "fail-first-stage" : "fail-second-stage";
    return armed(fault) ? 0 : REAL(EVP_EncryptUpdate)(cipher, out, produced, in, size);
}
