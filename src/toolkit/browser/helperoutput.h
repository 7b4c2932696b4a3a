#ifndef KELM_BROWSER_HELPEROUTPUT_H
#define KELM_BROWSER_HELPEROUTPUT_H

namespace toolkit {

// Keeps the helper processes that Qt WebEngine starts with its first view off
// the terminal: while the object lives, the process's standard output and
// error go to /dev/null, and the program's own come back when it goes.
// Chromium starts its zygotes then, which every page's renderer is forked
// from, and they keep what they were given. A renderer writes what it has to
// say there, such as V8's report of the last garbage collections when a page
// takes more memory than it may have; what the program says of a renderer's
// end it says itself.
class HelperOutput
{
public:
    HelperOutput();
    ~HelperOutput();

    HelperOutput(const HelperOutput &) = delete;
    HelperOutput &operator=(const HelperOutput &) = delete;

private:
    int m_output = -1;
    int m_error = -1;
};

} // namespace toolkit

#endif // KELM_BROWSER_HELPEROUTPUT_H
