/*
 * Swaps the thread's current flag in and restores the previous one, so scopes nest.
 */
#include "Cancellation.h"

thread_local const std::atomic_bool *CurrentTask::s_current = nullptr;

CurrentTask::Scope::Scope(const CancellationFlag &flag) : m_flag(flag.m_flag), m_previous(s_current)
{
    s_current = m_flag.get();
}

CurrentTask::Scope::~Scope()
{
    s_current = m_previous;
}
