// The compiled parts of Boost.Asio (with its TLS layer) and Boost.Beast, built
// once here rather than inline in every file that includes them: everything
// that links engine_net is built with BOOST_ASIO_SEPARATE_COMPILATION and
// BOOST_BEAST_SEPARATE_COMPILATION.

#include <boost/asio/impl/src.hpp>
#include <boost/asio/ssl/impl/src.hpp>
#include <boost/beast/src.hpp>
