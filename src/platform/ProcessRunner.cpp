/*
 * Hands out one shared SystemProcessRunner, created on first use.
 */
#include "ProcessRunner.h"

#include "platform/SystemProcessRunner.h"

ProcessRunner &ProcessRunner::platform()
{
    static SystemProcessRunner runner;
    return runner;
}
