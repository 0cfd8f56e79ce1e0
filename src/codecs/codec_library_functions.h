// The functions of the rarer formats' libraries that the codecs call, one list per
// library (codec_libraries.h). Each codec binds its list at run time; the module that
// brings the libraries in refers to every function of every list, so its link fails for
// a function a library lacks and the package asks for the library versions that have them.
// Include the libraries' own headers first.
#pragma once

// One function a line, as clang-format would not keep them.
// clang-format off

// libheif
#define VANTREL_HEIF_FUNCTIONS(X)                       \
    X(heif_context_alloc)                               \
    X(heif_context_free)                                \
    X(heif_context_get_primary_image_handle)            \
    X(heif_context_read_from_memory_without_copy)       \
    X(heif_context_set_max_decoding_threads)            \
    X(heif_decode_image)                                \
    X(heif_decoding_options_alloc)                      \
    X(heif_decoding_options_free)                       \
    X(heif_image_get_height)                            \
    X(heif_image_get_plane_readonly)                    \
    X(heif_image_get_width)                             \
    X(heif_image_handle_get_color_profile_type)         \
    X(heif_image_handle_get_height)                     \
    X(heif_image_handle_get_list_of_metadata_block_IDs) \
    X(heif_image_handle_get_luma_bits_per_pixel)        \
    X(heif_image_handle_get_metadata)                   \
    X(heif_image_handle_get_metadata_content_type)      \
    X(heif_image_handle_get_metadata_size)              \
    X(heif_image_handle_get_metadata_type)              \
    X(heif_image_handle_get_number_of_metadata_blocks)  \
    X(heif_image_handle_get_raw_color_profile)          \
    X(heif_image_handle_get_raw_color_profile_size)     \
    X(heif_image_handle_get_width)                      \
    X(heif_image_handle_has_alpha_channel)              \
    X(heif_image_handle_release)                        \
    X(heif_image_release)

// libavif
#define VANTREL_AVIF_FUNCTIONS(X) \
    X(avifEncoderCreate)          \
    X(avifEncoderDestroy)         \
    X(avifEncoderWrite)           \
    X(avifImageCreate)            \
    X(avifImageDestroy)           \
    X(avifImageRGBToYUV)          \
    X(avifImageSetMetadataExif)   \
    X(avifImageSetMetadataXMP)    \
    X(avifImageSetProfileICC)     \
    X(avifRGBImageSetDefaults)    \
    X(avifRWDataFree)             \
    X(avifResultToString)

// libjxl
#define VANTREL_JXL_FUNCTIONS(X)          \
    X(JxlColorEncodingSetToSRGB)          \
    X(JxlDecoderCloseInput)               \
    X(JxlDecoderCreate)                   \
    X(JxlDecoderDestroy)                  \
    X(JxlDecoderGetBasicInfo)             \
    X(JxlDecoderGetBoxType)               \
    X(JxlDecoderGetColorAsEncodedProfile) \
    X(JxlDecoderGetColorAsICCProfile)     \
    X(JxlDecoderGetICCProfileSize)        \
    X(JxlDecoderImageOutBufferSize)       \
    X(JxlDecoderProcessInput)             \
    X(JxlDecoderReleaseBoxBuffer)         \
    X(JxlDecoderReleaseInput)             \
    X(JxlDecoderSetBoxBuffer)             \
    X(JxlDecoderSetDecompressBoxes)       \
    X(JxlDecoderSetImageOutBuffer)        \
    X(JxlDecoderSetInput)                 \
    X(JxlDecoderSetUnpremultiplyAlpha)    \
    X(JxlDecoderSubscribeEvents)          \
    X(JxlEncoderAddBox)                   \
    X(JxlEncoderAddImageFrame)            \
    X(JxlEncoderCloseInput)               \
    X(JxlEncoderCreate)                   \
    X(JxlEncoderDestroy)                  \
    X(JxlEncoderFrameSettingsCreate)      \
    X(JxlEncoderFrameSettingsSetOption)   \
    X(JxlEncoderInitBasicInfo)            \
    X(JxlEncoderProcessOutput)            \
    X(JxlEncoderSetBasicInfo)             \
    X(JxlEncoderSetColorEncoding)         \
    X(JxlEncoderSetFrameDistance)         \
    X(JxlEncoderSetFrameLossless)         \
    X(JxlEncoderSetICCProfile)            \
    X(JxlEncoderUseBoxes)

// OpenJPEG
#define VANTREL_OPENJPEG_FUNCTIONS(X)     \
    X(opj_create_decompress)              \
    X(opj_decode)                         \
    X(opj_decoder_set_strict_mode)        \
    X(opj_destroy_codec)                  \
    X(opj_destroy_cstr_info)              \
    X(opj_end_decompress)                 \
    X(opj_get_cstr_info)                  \
    X(opj_image_destroy)                  \
    X(opj_read_header)                    \
    X(opj_set_decoded_resolution_factor)  \
    X(opj_set_default_decoder_parameters) \
    X(opj_set_error_handler)              \
    X(opj_set_info_handler)               \
    X(opj_set_warning_handler)            \
    X(opj_setup_decoder)                  \
    X(opj_stream_create)                  \
    X(opj_stream_destroy)                 \
    X(opj_stream_set_read_function)       \
    X(opj_stream_set_seek_function)       \
    X(opj_stream_set_skip_function)       \
    X(opj_stream_set_user_data)           \
    X(opj_stream_set_user_data_length)

// MagickCore
#define VANTREL_MAGICK_FUNCTIONS(X) \
    X(AcquireExceptionInfo)         \
    X(AcquireImageInfo)             \
    X(BlobToImage)                  \
    X(ClearMagickException)         \
    X(DestroyExceptionInfo)         \
    X(DestroyImageInfo)             \
    X(DestroyImageList)             \
    X(ExportImagePixels)            \
    X(GetImageDecoder)              \
    X(GetMagickInfo)                \
    X(GetNextImageInList)           \
    X(MagickCoreGenesis)            \
    X(MergeImageLayers)             \
    X(PingBlob)                     \
    X(SetImageInfoProgressMonitor)  \
    X(SetMagickResourceLimit)       \
    X(TransformImageColorspace)

// LibRaw
#define VANTREL_RAW_FUNCTIONS(X)   \
    X(libraw_init)                 \
    X(libraw_open_file)            \
    X(libraw_unpack)               \
    X(libraw_dcraw_process)        \
    X(libraw_dcraw_make_mem_image) \
    X(libraw_dcraw_clear_mem)      \
    X(libraw_set_progress_handler) \
    X(libraw_strerror)             \
    X(libraw_close)
// clang-format on
