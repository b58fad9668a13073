#include "formats/timelapse/timelapse_mp4.hpp"

#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "formats/timelapse/mp4_memory_io.hpp"

namespace zek {

namespace {

struct CodecFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FormatFree {
  void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

std::string avError(const char* what, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return std::string(what) + ": " + text;
}

// libx264 at a high quality, a key frame at least every 2 s.
std::unique_ptr<AVCodecContext, CodecFree> openEncoder(int width, int height, int fps,
                                                       bool globalHeader, std::string& error) {
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  if (!codec) {
    error = "mp4 encoder libx264 is not available";
    return nullptr;
  }
  std::unique_ptr<AVCodecContext, CodecFree> ctx(avcodec_alloc_context3(codec));
  if (!ctx) {
    error = "mp4 encoder: out of memory";
    return nullptr;
  }
  ctx->width = width;
  ctx->height = height;
  ctx->pix_fmt = AV_PIX_FMT_YUV420P;
  ctx->time_base = AVRational{1, fps};
  ctx->framerate = AVRational{fps, 1};
  ctx->gop_size = std::max(1, 2 * fps);
  ctx->color_range = AVCOL_RANGE_MPEG;
  ctx->colorspace = AVCOL_SPC_SMPTE170M;
  ctx->color_primaries = AVCOL_PRI_SMPTE170M;
  ctx->color_trc = AVCOL_TRC_SMPTE170M;
  if (globalHeader) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  av_opt_set(ctx->priv_data, "preset", "medium", 0);
  av_opt_set(ctx->priv_data, "crf", "18", 0);
  if (const int code = avcodec_open2(ctx.get(), codec, nullptr); code < 0) {
    error = avError("mp4 encoder", code);
    return nullptr;
  }
  return ctx;
}

// The encoder's statistics and notes would go to standard error; failures are answered.
void quietLibraries() {
  av_log_set_level(AV_LOG_ERROR);
}

}  // namespace

bool canEncodeMp4() {
  quietLibraries();
  std::string error;
  return openEncoder(1280, 720, 24, false, error) != nullptr;
}

Result<Bytes> encodeTimelapseMp4(const std::vector<TimelapseSnapshot>& snapshots,
                                 const std::vector<int>& plan, double fpsValue, int scale,
                                 const std::string& background) {
  if (snapshots.empty() || plan.empty()) return fail("no snapshots to export");
  quietLibraries();
  scale = std::max(1, scale);
  const int fps = std::max(1, static_cast<int>(std::lround(fpsValue)));
  const TimelapseSnapshot& last = snapshots.back();
  const long long shownW = static_cast<long long>(last.w) * scale,
                  shownH = static_cast<long long>(last.h) * scale;
  if (last.w < 1 || last.h < 1 || shownW > 8192 || shownH > 8192)
    return fail("mp4 frame size " + std::to_string(shownW) + "x" + std::to_string(shownH) +
                " is not supported");
  const int codedW = static_cast<int>(shownW + shownW % 2),
            codedH = static_cast<int>(shownH + shownH % 2);

  Mp4MemoryOutput output;  // outlives the format context that writes into it
  AVFormatContext* raw = nullptr;
  if (const int code = avformat_alloc_output_context2(&raw, nullptr, "mp4", nullptr);
      code < 0 || !raw)
    return fail(avError("mp4 muxer", code));
  std::unique_ptr<AVFormatContext, FormatFree> format(raw);
  if (!output.attach(format.get())) return fail("mp4 muxer: out of memory");

  std::string error;
  auto encoder =
      openEncoder(codedW, codedH, fps, format->oformat->flags & AVFMT_GLOBALHEADER, error);
  if (!encoder) return fail(error);
  AVStream* stream = avformat_new_stream(format.get(), nullptr);
  if (!stream) return fail("mp4 muxer: out of memory");
  stream->time_base = encoder->time_base;
  if (const int code = avcodec_parameters_from_context(stream->codecpar, encoder.get()); code < 0)
    return fail(avError("mp4 muxer", code));
  AVDictionary* options = nullptr;
  av_dict_set(&options, "movflags", "+faststart", 0);
  const int header = avformat_write_header(format.get(), &options);
  av_dict_free(&options);
  if (header < 0) return fail(avError("mp4 muxer", header));

  std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
  std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
  std::unique_ptr<SwsContext, ScaleFree> convert(
      sws_getContext(codedW, codedH, AV_PIX_FMT_RGB24, codedW, codedH, AV_PIX_FMT_YUV420P,
                     SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!frame || !packet || !convert) return fail("mp4 encoder: out of memory");
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = codedW;
  frame->height = codedH;
  if (const int code = av_frame_get_buffer(frame.get(), 0); code < 0)
    return fail(avError("mp4 encoder", code));

  const auto drain = [&]() -> std::string {
    for (;;) {
      const int code = avcodec_receive_packet(encoder.get(), packet.get());
      if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return {};
      if (code < 0) return avError("mp4 encoder", code);
      packet->duration = 1;  // one frame: players count the last frame by it
      av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (const int written = av_interleaved_write_frame(format.get(), packet.get()); written < 0)
        return avError("mp4 muxer", written);
    }
  };

  int shown = -1;
  for (std::size_t u = 0; u < plan.size(); ++u) {
    const int index = plan[u];
    if (index < 0 || static_cast<std::size_t>(index) >= snapshots.size()) continue;
    if (index != shown) {
      if (const int code = av_frame_make_writable(frame.get()); code < 0)
        return fail(avError("mp4 encoder", code));
      const Bytes rgb = composeTimelapseFrame(snapshots[index], last.w, last.h, scale, background,
                                              codedW, codedH);
      const std::uint8_t* planes[] = {rgb.data()};
      const int strides[] = {codedW * 3};
      sws_scale(convert.get(), planes, strides, 0, codedH, frame->data, frame->linesize);
      shown = index;
    }
    frame->pts = static_cast<std::int64_t>(u);
    if (const int code = avcodec_send_frame(encoder.get(), frame.get()); code < 0)
      return fail(avError("mp4 encoder", code));
    if (auto failed = drain(); !failed.empty()) return fail(failed);
  }
  if (const int code = avcodec_send_frame(encoder.get(), nullptr); code < 0)
    return fail(avError("mp4 encoder", code));
  if (auto failed = drain(); !failed.empty()) return fail(failed);
  if (const int code = av_write_trailer(format.get()); code < 0)
    return fail(avError("mp4 muxer", code));
  format.reset();
  Bytes bytes = output.take();
  if (bytes.empty()) return fail("mp4 finalize produced no buffer");
  return bytes;
}

}  // namespace zek
