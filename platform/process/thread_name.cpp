/*
 * Sets the calling thread's name through pthreads, ignoring the result.
 */
#include "platform/process/thread_name.h"

#include <pthread.h>

namespace tovrik {

void NameThisThread(const char* name) { pthread_setname_np(pthread_self(), name); }

}  // namespace tovrik
