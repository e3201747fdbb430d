#include "platform/scene3d/SceneViewer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QExposeEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLShaderProgram>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <QPlatformSurfaceEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace scene3d {

namespace {

// Vertex layout of an uploaded mesh object: position, normal, texture coordinate.
struct PackedVertex {
    float px, py, pz;
    float nx, ny, nz;
    float s, t;
};

// Vertex layout of the axes: position and colour.
struct ColouredVertex {
    float px, py, pz;
    float r, g, b;
};

struct GeometryEntry {
    std::uint64_t revision = 0; // mesh object revision combined with the mesh's structure revision
    QOpenGLBuffer vertexBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer indexBuffer{QOpenGLBuffer::IndexBuffer};
    std::vector<std::pair<size_t, size_t>> groupRanges; // (first index, index count) per face group
    bool used = false;
};

struct TextureEntry {
    std::uint64_t revision = 0;
    ImageAlpha alpha = ImageAlpha::Default;
    GLuint id = 0;
    bool used = false;
    // Filter and wrap belong to the texture object: set again only when they change.
    int minFilter = -1;
    int magFilter = -1;
    int wrap = -1;
};

// One thing to draw with one material.
struct DrawItem {
    QMatrix4x4 model;
    const Material* material;
    GeometryEntry* geometry = nullptr; // mesh face group ...
    size_t group = 0;
    const Plane* plane = nullptr; // ... or a plane
};

// The four floats of a colour or point, as the fixed-function calls take them.
struct F4 {
    explicit F4(const QVector4D& v) : v{v.x(), v.y(), v.z(), v.w()} {}
    const float* operator()() const { return v; }
    float v[4];
};

const Material& DefaultMaterial() {
    static const Material m;
    return m;
}

// A value of the OpenGL state as last set, so that a call is made only when it changes.
template <class T> struct Cached {
    T value{};
    bool known = false;
    // True when v differs from what was set (and remembers v).
    bool change(const T& v) {
        if (known && value == v)
            return false;
        value = v;
        known = true;
        return true;
    }
};

struct LightState {
    Cached<bool> enabled;
    Cached<QVector4D> ambient, diffuse, specular;
    Cached<float> constAttenuation;
};

QSurfaceFormat ViewFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    // The window itself is never multisampled: anti-aliased frames are drawn into a multisampled
    // frame buffer and resolved, so moving frames can go without.
    format.setSamples(0);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

// The lighting of the linear-light mode: the fixed pipeline's lights and materials as they are
// set, each colour decoded from sRGB, lit per pixel (both sides of a surface facing the viewer),
// the picture modulated or replaced, the specular added after it, and the sum encoded again.
const char* const LinearVertexShader = R"(#version 120
varying vec3 eyePosition;
varying vec3 eyeNormal;
varying vec2 pictureCoordinate;
void main() {
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    eyePosition = eye.xyz;
    eyeNormal = gl_NormalMatrix * gl_Normal;
    pictureCoordinate = (gl_TextureMatrix[0] * gl_MultiTexCoord0).xy;
    gl_Position = gl_ProjectionMatrix * eye;
}
)";

const char* const LinearFragmentShader = R"(#version 120
uniform int lightCount;
uniform bool textured;
uniform int textureMode; // 0 modulate, 1 replace, 2 decal
uniform sampler2D picture;
varying vec3 eyePosition;
varying vec3 eyeNormal;
varying vec2 pictureCoordinate;
vec3 linear(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(2.2)); }
void main() {
    vec3 n = normalize(eyeNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 toEye = normalize(-eyePosition);
    vec3 matAmbient = linear(gl_FrontMaterial.ambient.rgb), matDiffuse = linear(gl_FrontMaterial.diffuse.rgb);
    vec3 matSpecular = linear(gl_FrontMaterial.specular.rgb);
    vec3 lit = linear(gl_FrontMaterial.emission.rgb) + linear(gl_LightModel.ambient.rgb) * matAmbient;
    vec3 shine = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= lightCount)
            break;
        vec4 position = gl_LightSource[i].position;
        vec3 toLight = normalize(position.xyz - eyePosition * position.w);
        float facing = max(dot(n, toLight), 0.0);
        lit += linear(gl_LightSource[i].ambient.rgb) * matAmbient +
               linear(gl_LightSource[i].diffuse.rgb) * matDiffuse * facing;
        if (facing > 0.0 && gl_FrontMaterial.shininess > 0.0)
            shine += linear(gl_LightSource[i].specular.rgb) * matSpecular *
                     pow(max(dot(n, normalize(toLight + toEye)), 0.0), gl_FrontMaterial.shininess);
    }
    vec4 colour = vec4(lit, gl_FrontMaterial.diffuse.a);
    if (textured) {
        vec4 texel = texture2D(picture, pictureCoordinate);
        texel.rgb = linear(texel.rgb);
        if (textureMode == 0)
            colour *= texel;
        else if (textureMode == 1)
            colour = texel;
        else
            colour.rgb = mix(colour.rgb, texel.rgb, texel.a);
    }
    gl_FragColor = vec4(pow(clamp(colour.rgb + shine, 0.0, 1.0), vec3(1.0 / 2.2)), colour.a);
}
)";

} // namespace

// Everything that needs the OpenGL context: uploaded buffers and pictures, the state as last set,
// the frame buffers of anti-aliased and read-back frames, and the drawing.
class GlRenderer {
public:
    explicit GlRenderer(QOpenGLFunctions_2_1* f) : gl(f) {}
    ~GlRenderer() {
        for (auto& [key, t] : textures)
            gl->glDeleteTextures(1, &t.id);
    }

    // Draws into the frame buffer that is bound.
    void render(SceneViewer& viewer, int w, int h);
    // Draws a frame into an own frame buffer of the given size; anti-aliased with samples > 0.
    // Leaves the single-sampled picture in the returned frame buffer (bound).
    QOpenGLFramebufferObject* renderOffscreen(SceneViewer& viewer, QSize size, int samples);
    // Draws a frame into the window's frame buffer, through a multisampled one when samples > 0.
    void renderToWindow(SceneViewer& viewer, QSize size, int samples);
    // Waits until everything drawn is in the frame buffer.
    void finish() { gl->glFinish(); }
    int uploads = 0;

private:
    void setupOnce();
    // Returns the number of lights set up.
    int setupLights(const Scene& scene, const QMatrix4x4& view);
    // The shading of the linear-light mode, made at its first use (null when it cannot be made).
    QOpenGLShaderProgram* linearShading();
    // Tells the linear-light shading how the picture of the material just applied is laid on.
    void updateShadingPicture();
    void collect(const SceneObject& o, const QMatrix4x4& parentAbs, std::vector<DrawItem>& items,
                 std::vector<QMatrix4x4>& axes);
    GeometryEntry& geometryFor(const FreeForm& mesh, const MeshObject& mo);
    void applyMaterial(const Material& m);
    void bindTexture(const Texture& t);
    void setCulling(bool backFaces);
    void setBlending(BlendingMode mode);
    void setTexturing(bool on);
    void bindGeometry(GeometryEntry* g);
    // Points the vertex, normal and texture coordinate arrays into the bound PackedVertex buffer.
    void setPackedPointers();
    void drawPlane(const Plane& p, const QMatrix4x4& modelView);
    void drawAxes(const QMatrix4x4& view, const std::vector<QMatrix4x4>& axes, float length);
    void dropUnused();
    QOpenGLFramebufferObject* target(std::unique_ptr<QOpenGLFramebufferObject>& fbo, QSize size, int samples);

    QOpenGLFunctions_2_1* gl;
    std::unordered_map<std::uint64_t, GeometryEntry> geometry;
    std::unordered_map<const Texture*, TextureEntry> textures;
    QOpenGLBuffer planeBuffer{QOpenGLBuffer::VertexBuffer}; // a unit square, scaled per plane
    QOpenGLBuffer axesBuffer{QOpenGLBuffer::VertexBuffer};  // three unit axes, scaled per frame
    std::unique_ptr<QOpenGLFramebufferObject> multisampled;
    std::unique_ptr<QOpenGLFramebufferObject> single;
    bool setUp = false;

    // The state as last set (it stays with the context from frame to frame).
    GeometryEntry* boundGeometry = nullptr;
    bool planeBound = false;
    Cached<QVector4D> ambient, diffuse, specular, emission;
    Cached<int> shininess;
    Cached<bool> culling;
    Cached<int> blending;
    Cached<bool> texturing;
    Cached<GLuint> boundTexture;
    Cached<int> textureMode;
    Cached<QVector4D> textureTransform; // offset x, y, scale x, y
    Cached<QVector4D> lightModelAmbient;
    Cached<bool> separateSpecular;
    std::array<LightState, 8> lights;
    std::unique_ptr<QOpenGLShaderProgram> linearProgram;
    bool linearProgramFailed = false;
    QOpenGLShaderProgram* shading = nullptr; // the program in use for this frame, if any
    Cached<bool> shadingTextured;
    Cached<int> shadingTextureMode;
};

QOpenGLShaderProgram* GlRenderer::linearShading() {
    if (!linearProgram && !linearProgramFailed) {
        auto program = std::make_unique<QOpenGLShaderProgram>();
        if (program->addShaderFromSourceCode(QOpenGLShader::Vertex, LinearVertexShader) &&
            program->addShaderFromSourceCode(QOpenGLShader::Fragment, LinearFragmentShader) &&
            program->link())
            linearProgram = std::move(program);
        else
            linearProgramFailed = true; // the frames are drawn as without the mode
    }
    return linearProgram.get();
}

void GlRenderer::updateShadingPicture() {
    if (!shading)
        return;
    if (shadingTextured.change(texturing.value))
        shading->setUniformValue("textured", texturing.value);
    const int mode = textureMode.value == GL_REPLACE ? 1 : (textureMode.value == GL_DECAL ? 2 : 0);
    if (shadingTextureMode.change(mode))
        shading->setUniformValue("textureMode", mode);
}

void GlRenderer::setupOnce() {
    if (setUp)
        return;
    setUp = true;
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glEnable(GL_NORMALIZE);
    gl->glShadeModel(GL_SMOOTH);
    gl->glFrontFace(GL_CCW);
    gl->glEnable(GL_MULTISAMPLE);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int i = 0; i < 8; ++i) {
        const GLenum id = GL_LIGHT0 + i;
        gl->glLightf(id, GL_LINEAR_ATTENUATION, 0);
        gl->glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
        gl->glLightf(id, GL_SPOT_CUTOFF, 180);
    }
    gl->glEnableClientState(GL_VERTEX_ARRAY);
    gl->glEnableClientState(GL_NORMAL_ARRAY);
    gl->glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    // Normals face +z; texture coordinates run 0..1 across the square.
    const PackedVertex square[4] = {{-0.5f, -0.5f, 0, 0, 0, 1, 0, 0},
                                    {0.5f, -0.5f, 0, 0, 0, 1, 1, 0},
                                    {0.5f, 0.5f, 0, 0, 0, 1, 1, 1},
                                    {-0.5f, 0.5f, 0, 0, 0, 1, 0, 1}};
    planeBuffer.create();
    planeBuffer.bind();
    planeBuffer.allocate(square, sizeof(square));
    planeBuffer.release();
    // Dark colours on the negative halves, bright on the positive ones.
    std::vector<ColouredVertex> axes;
    for (int a = 0; a < 3; ++a) {
        float d[3] = {0, 0, 0};
        d[a] = 1;
        axes.push_back({0, 0, 0, d[0] * 0.5f, d[1] * 0.5f, d[2] * 0.5f});
        axes.push_back({-d[0], -d[1], -d[2], d[0] * 0.5f, d[1] * 0.5f, d[2] * 0.5f});
        axes.push_back({0, 0, 0, d[0], d[1], d[2]});
        axes.push_back({d[0], d[1], d[2], d[0], d[1], d[2]});
    }
    axesBuffer.create();
    axesBuffer.bind();
    axesBuffer.allocate(axes.data(), static_cast<int>(axes.size() * sizeof(ColouredVertex)));
    axesBuffer.release();
}

GeometryEntry& GlRenderer::geometryFor(const FreeForm& mesh, const MeshObject& mo) {
    GeometryEntry& e = geometry[mo.uid()];
    e.used = true;
    const std::uint64_t revision = mo.geometryRevision() * 1000003u + mesh.structureRevision();
    if (e.revision == revision && e.vertexBuffer.isCreated())
        return e;
    std::vector<PackedVertex> vertices(mo.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const QVector3D& p = mo.vertices[i];
        const QVector3D n = i < mo.normals.size() ? mo.normals[i] : QVector3D(0, 0, 1);
        const QVector2D t = i < mo.texCoords.size() ? mo.texCoords[i] : QVector2D(0, 0);
        vertices[i] = {p.x(), p.y(), p.z(), n.x(), n.y(), n.z(), t.x(), t.y()};
    }
    std::vector<std::uint32_t> indices;
    e.groupRanges.clear();
    for (const FaceGroup& g : mo.faceGroups) {
        const size_t first = indices.size();
        for (std::uint32_t index : g.indices)
            if (index < vertices.size()) // a damaged index is dropped with its triangle below
                indices.push_back(index);
            else
                indices.push_back(0);
        e.groupRanges.emplace_back(first, indices.size() - first);
    }
    // Filling the buffers leaves none bound: the pointers are set again before the next draw.
    boundGeometry = nullptr;
    if (!e.vertexBuffer.isCreated())
        e.vertexBuffer.create();
    if (!e.indexBuffer.isCreated())
        e.indexBuffer.create();
    e.vertexBuffer.bind();
    e.vertexBuffer.allocate(vertices.data(), static_cast<int>(vertices.size() * sizeof(PackedVertex)));
    e.vertexBuffer.release();
    e.indexBuffer.bind();
    e.indexBuffer.allocate(indices.data(), static_cast<int>(indices.size() * sizeof(std::uint32_t)));
    e.indexBuffer.release();
    planeBound = false;
    e.revision = revision;
    ++uploads;
    return e;
}

void GlRenderer::bindTexture(const Texture& t) {
    TextureEntry& e = textures[&t];
    e.used = true;
    if (e.id == 0 || e.revision != t.imageRevision() || e.alpha != t.imageAlpha) {
        if (e.id == 0)
            gl->glGenTextures(1, &e.id);
        // Rows go bottom-up so that t = 0 is the picture's bottom row.
        const QImage rgba = t.imageWithAlpha().convertToFormat(QImage::Format_RGBA8888).mirrored();
        gl->glBindTexture(GL_TEXTURE_2D, e.id);
        boundTexture.change(e.id);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba.constBits());
        e.revision = t.imageRevision();
        e.alpha = t.imageAlpha;
    } else if (boundTexture.change(e.id)) {
        gl->glBindTexture(GL_TEXTURE_2D, e.id);
    }
    static const GLint minFilters[] = {GL_NEAREST,
                                       GL_LINEAR,
                                       GL_NEAREST_MIPMAP_NEAREST,
                                       GL_LINEAR_MIPMAP_NEAREST,
                                       GL_NEAREST_MIPMAP_LINEAR,
                                       GL_LINEAR_MIPMAP_LINEAR};
    const int minFilter = minFilters[static_cast<int>(t.minFilter)];
    const int magFilter = t.magFilter == MagFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const int wrap = t.wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    if (e.minFilter != minFilter)
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, e.minFilter = minFilter);
    if (e.magFilter != magFilter)
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, e.magFilter = magFilter);
    if (e.wrap != wrap) {
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, e.wrap = wrap);
    }
    static const GLint modes[] = {GL_MODULATE, GL_REPLACE, GL_DECAL};
    if (textureMode.change(modes[static_cast<int>(t.mode)]))
        gl->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureMode.value);
    if (textureTransform.change(QVector4D(t.offset.x(), t.offset.y(), t.scale.x(), t.scale.y()))) {
        gl->glMatrixMode(GL_TEXTURE);
        QMatrix4x4 tm;
        tm.translate(t.offset.x(), t.offset.y());
        tm.scale(t.scale.x(), t.scale.y());
        gl->glLoadMatrixf(tm.constData());
        gl->glMatrixMode(GL_MODELVIEW);
    }
}

void GlRenderer::setCulling(bool backFaces) {
    if (!culling.change(backFaces))
        return;
    if (backFaces) {
        gl->glEnable(GL_CULL_FACE);
        gl->glCullFace(GL_BACK);
    } else {
        gl->glDisable(GL_CULL_FACE);
    }
}

void GlRenderer::setBlending(BlendingMode mode) {
    if (!blending.change(static_cast<int>(mode)))
        return;
    switch (mode) {
    case BlendingMode::Opaque:
        gl->glDisable(GL_BLEND);
        gl->glDisable(GL_ALPHA_TEST);
        gl->glDepthMask(GL_TRUE);
        break;
    case BlendingMode::Transparency:
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glEnable(GL_ALPHA_TEST); // fully transparent texels leave the depth buffer alone
        gl->glAlphaFunc(GL_GREATER, 0);
        gl->glDepthMask(GL_TRUE);
        break;
    case BlendingMode::Additive:
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        gl->glEnable(GL_ALPHA_TEST);
        gl->glAlphaFunc(GL_GREATER, 0);
        gl->glDepthMask(GL_FALSE);
        break;
    }
}

void GlRenderer::setTexturing(bool on) {
    if (!texturing.change(on))
        return;
    if (on)
        gl->glEnable(GL_TEXTURE_2D);
    else
        gl->glDisable(GL_TEXTURE_2D);
}

void GlRenderer::applyMaterial(const Material& m) {
    if (ambient.change(m.ambient))
        gl->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, F4(m.ambient)());
    if (diffuse.change(m.diffuse))
        gl->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, F4(m.diffuse)());
    if (specular.change(m.specular))
        gl->glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, F4(m.specular)());
    if (emission.change(m.emission))
        gl->glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, F4(m.emission)());
    if (shininess.change(std::clamp(m.shininess, 0, 128)))
        gl->glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, shininess.value);
    setCulling(m.faceCulling == FaceCulling::BackFaces);
    setBlending(m.blendingMode);
    const bool textured = !m.texture.disabled && !m.texture.image.isNull();
    setTexturing(textured);
    if (textured)
        bindTexture(m.texture);
    updateShadingPicture();
}

int GlRenderer::setupLights(const Scene& scene, const QMatrix4x4& view) {
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadMatrixf(view.constData());
    int used = 0;
    for (const LightSource* light : scene.lights()) {
        if (used >= 8)
            break;
        if (!light->shining())
            continue;
        LightState& state = lights[used];
        const GLenum id = GL_LIGHT0 + used++;
        // The position is taken through the view matrix, which changes with every camera move.
        const QVector4D pos(light->absolutePosition(), 1);
        gl->glLightfv(id, GL_POSITION, F4(pos)());
        if (state.ambient.change(light->ambient()))
            gl->glLightfv(id, GL_AMBIENT, F4(state.ambient.value)());
        if (state.diffuse.change(light->diffuse()))
            gl->glLightfv(id, GL_DIFFUSE, F4(state.diffuse.value)());
        if (state.specular.change(light->specular()))
            gl->glLightfv(id, GL_SPECULAR, F4(state.specular.value)());
        if (state.constAttenuation.change(light->constAttenuation()))
            gl->glLightf(id, GL_CONSTANT_ATTENUATION, state.constAttenuation.value);
        if (state.enabled.change(true))
            gl->glEnable(id);
    }
    for (int i = used; i < 8; ++i)
        if (lights[i].enabled.change(false))
            gl->glDisable(GL_LIGHT0 + i);
    return used;
}

void GlRenderer::collect(const SceneObject& o, const QMatrix4x4& parentAbs, std::vector<DrawItem>& items,
                         std::vector<QMatrix4x4>& axes) {
    if (!o.visible())
        return;
    const QMatrix4x4 abs = parentAbs * o.localMatrix();
    if (o.showAxes())
        axes.push_back(abs);
    if (auto* mesh = dynamic_cast<const FreeForm*>(&o)) {
        const MaterialLibrary* lib = mesh->materialLibrary();
        for (int i = 0; i < mesh->meshObjectCount(); ++i) {
            const MeshObject& mo = *mesh->meshObject(i);
            if (!mo.visible() || mo.vertices.empty())
                continue;
            GeometryEntry& g = geometryFor(*mesh, mo);
            for (size_t k = 0; k < mo.faceGroups.size(); ++k) {
                const LibMaterial* lm = lib ? lib->materialByName(mo.faceGroups[k].materialName) : nullptr;
                items.push_back({abs, lm ? &lm->material : &DefaultMaterial(), &g, k, nullptr});
            }
        }
    } else if (auto* plane = dynamic_cast<const Plane*>(&o)) {
        items.push_back({abs, &plane->material, nullptr, 0, plane});
    }
    for (int i = 0; i < o.childCount(); ++i)
        collect(*o.child(i), abs, items, axes);
}

void GlRenderer::setPackedPointers() {
    const GLsizei stride = sizeof(PackedVertex);
    gl->glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(PackedVertex, px)));
    gl->glNormalPointer(GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(PackedVertex, nx)));
    gl->glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(PackedVertex, s)));
}

void GlRenderer::bindGeometry(GeometryEntry* g) {
    if (boundGeometry == g && !planeBound)
        return;
    g->vertexBuffer.bind();
    g->indexBuffer.bind();
    setPackedPointers();
    boundGeometry = g;
    planeBound = false;
}

void GlRenderer::drawPlane(const Plane& p, const QMatrix4x4& modelView) {
    QMatrix4x4 scaled = modelView;
    scaled.scale(p.width(), p.height(), 1);
    gl->glLoadMatrixf(scaled.constData());
    if (!planeBound) {
        QOpenGLBuffer::release(QOpenGLBuffer::IndexBuffer);
        planeBuffer.bind();
        setPackedPointers();
        planeBound = true;
        boundGeometry = nullptr;
    }
    gl->glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void GlRenderer::drawAxes(const QMatrix4x4& view, const std::vector<QMatrix4x4>& axes, float length) {
    if (axes.empty())
        return;
    gl->glDisable(GL_LIGHTING);
    setTexturing(false);
    setBlending(BlendingMode::Opaque);
    gl->glEnable(GL_LINE_STIPPLE);
    gl->glLineStipple(1, 0xCCCC);
    gl->glDisableClientState(GL_NORMAL_ARRAY);
    gl->glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl->glEnableClientState(GL_COLOR_ARRAY);
    QOpenGLBuffer::release(QOpenGLBuffer::IndexBuffer);
    axesBuffer.bind();
    const GLsizei stride = sizeof(ColouredVertex);
    gl->glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(ColouredVertex, px)));
    gl->glColorPointer(3, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(ColouredVertex, r)));
    for (const QMatrix4x4& m : axes) {
        QMatrix4x4 modelView = view * m;
        modelView.scale(length);
        gl->glLoadMatrixf(modelView.constData());
        gl->glDrawArrays(GL_LINES, 0, 12);
    }
    axesBuffer.release();
    gl->glDisableClientState(GL_COLOR_ARRAY);
    gl->glEnableClientState(GL_NORMAL_ARRAY);
    gl->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    gl->glDisable(GL_LINE_STIPPLE);
    gl->glEnable(GL_LIGHTING);
    boundGeometry = nullptr;
    planeBound = false;
}

void GlRenderer::dropUnused() {
    for (auto it = geometry.begin(); it != geometry.end();) {
        if (!it->second.used) {
            if (boundGeometry == &it->second)
                boundGeometry = nullptr;
            it = geometry.erase(it);
        } else {
            (it++)->second.used = false;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (!it->second.used) {
            if (boundTexture.known && boundTexture.value == it->second.id)
                boundTexture.known = false;
            gl->glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            (it++)->second.used = false;
        }
    }
}

void GlRenderer::render(SceneViewer& viewer, int w, int h) {
    setupOnce();
    const Color4 bg = viewer.backgroundColor();
    gl->glViewport(0, 0, w, h);
    gl->glClearColor(bg.x(), bg.y(), bg.z(), 1);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glDepthMask(GL_TRUE);
    blending.known = false; // the depth mask of the blending state was just set
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The picture stays opaque: blended surfaces mix colours only, so that the view (and a
    // picture taken from it) never lets the window behind show through.
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    Camera* camera = viewer.camera();
    Scene* scene = viewer.scene();
    if (!camera || !scene) {
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }

    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadMatrixf(camera->projectionMatrix(viewer.width(), viewer.height()).constData());
    const QMatrix4x4 view = camera->viewMatrix();

    gl->glEnable(GL_LIGHTING);
    if (lightModelAmbient.change(viewer.ambientColor()))
        gl->glLightModelfv(GL_LIGHT_MODEL_AMBIENT, F4(lightModelAmbient.value)());
    if (separateSpecular.change(viewer.separateSpecularColor()))
        gl->glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,
                          separateSpecular.value ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    const int lightCount = setupLights(*scene, view);
    emit viewer.beforeRender();
    shading = viewer.linearLighting() ? linearShading() : nullptr;
    if (shading) {
        shading->bind();
        shading->setUniformValue("lightCount", lightCount);
        shading->setUniformValue("picture", 0);
        shadingTextured.known = false;
        shadingTextureMode.known = false;
    }

    std::vector<DrawItem> items;
    std::vector<QMatrix4x4> axes;
    collect(scene->objects(), QMatrix4x4(), items, axes);
    // Opaque surfaces first, so that blended ones show what lies behind them.
    std::stable_partition(items.begin(), items.end(),
                          [](const DrawItem& i) { return i.material->blendingMode == BlendingMode::Opaque; });

    gl->glMatrixMode(GL_MODELVIEW);
    boundGeometry = nullptr;
    planeBound = false;
    const QMatrix4x4* loadedModel = nullptr;
    for (const DrawItem& item : items) {
        applyMaterial(*item.material);
        if (item.plane) {
            drawPlane(*item.plane, view * item.model);
            loadedModel = nullptr;
            continue;
        }
        // The face groups of one mesh object share its matrix: load it once for them all.
        if (!loadedModel || *loadedModel != item.model) {
            gl->glLoadMatrixf((view * item.model).constData());
            loadedModel = &item.model;
        }
        bindGeometry(item.geometry);
        const auto [first, count] = item.geometry->groupRanges[item.group];
        if (count > 0)
            gl->glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
    }
    if (shading) {
        shading->release();
        shading = nullptr;
    }
    drawAxes(view, axes, camera->depthOfView());
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    dropUnused();
}

QOpenGLFramebufferObject* GlRenderer::target(std::unique_ptr<QOpenGLFramebufferObject>& fbo, QSize size,
                                             int samples) {
    if (!fbo || fbo->size() != size) {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::Depth);
        format.setSamples(samples);
        format.setInternalTextureFormat(GL_RGBA8);
        fbo = std::make_unique<QOpenGLFramebufferObject>(size, format);
    }
    return fbo.get();
}

QOpenGLFramebufferObject* GlRenderer::renderOffscreen(SceneViewer& viewer, QSize size, int samples) {
    QOpenGLFramebufferObject* picture = target(single, size, 0);
    if (samples > 0 && QOpenGLFramebufferObject::hasOpenGLFramebufferBlit()) {
        QOpenGLFramebufferObject* smooth = target(multisampled, size, samples);
        smooth->bind();
        render(viewer, size.width(), size.height());
        QOpenGLFramebufferObject::blitFramebuffer(picture, smooth);
    } else {
        picture->bind();
        render(viewer, size.width(), size.height());
    }
    picture->bind();
    return picture;
}

void GlRenderer::renderToWindow(SceneViewer& viewer, QSize size, int samples) {
    if (samples > 0 && QOpenGLFramebufferObject::hasOpenGLFramebufferBlit()) {
        QOpenGLFramebufferObject* picture = renderOffscreen(viewer, size, samples);
        QOpenGLFramebufferObject::blitFramebuffer(nullptr, QRect(QPoint(), size), picture,
                                                  QRect(QPoint(), size));
    } else {
        QOpenGLFramebufferObject::bindDefault();
        render(viewer, size.width(), size.height());
    }
    QOpenGLFramebufferObject::bindDefault();
}

// The native window that shows the view's frames. It draws when the view asks and when it is
// exposed, and hands its input to the view.
class SceneSurface : public QWindow {
public:
    explicit SceneSurface(SceneViewer* viewer) : m_viewer(viewer) {
        setSurfaceType(QSurface::OpenGLSurface);
        setFormat(ViewFormat());
        setFlag(Qt::WindowTransparentForInput, false);
    }

protected:
    void exposeEvent(QExposeEvent*) override {
        if (isExposed())
            m_viewer->surfaceExposed();
    }

    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The window covers the view from its corner: the positions are the view's own.
            QMouseEvent forwarded(mouse->type(), mouse->position(), mouse->globalPosition(), mouse->button(),
                                  mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
            if (mouse->type() == QEvent::MouseButtonPress && m_viewer->focusPolicy() & Qt::ClickFocus)
                m_viewer->setFocus(Qt::MouseFocusReason);
            QApplication::sendEvent(m_viewer, &forwarded);
            return true;
        }
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            QWheelEvent forwarded(wheel->position(), wheel->globalPosition(), wheel->pixelDelta(),
                                  wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                                  wheel->inverted(), wheel->source(), wheel->pointingDevice());
            QApplication::sendEvent(m_viewer, &forwarded);
            return true;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // The view's window (and the window's key handling) sees the key as if the view had it.
            auto* key = static_cast<QKeyEvent*>(event);
            QKeyEvent forwarded(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                key->isAutoRepeat(), key->count(), key->device());
            QApplication::sendEvent(m_viewer, &forwarded);
            return true;
        }
        case QEvent::PlatformSurface:
            if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
                m_viewer->surfaceAboutToBeDestroyed();
            break;
        default:
            break;
        }
        return QWindow::event(event);
    }

private:
    SceneViewer* m_viewer;
};

SceneViewer::SceneViewer(Scene* scene, QWidget* parent, int antiAliasingSamples)
    : QWidget(parent), m_scene(scene), m_samples(std::max(0, antiAliasingSamples)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_clock.start();
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(SettleMilliseconds);
    connect(&m_settleTimer, &QTimer::timeout, this, &SceneViewer::settle);
    connect(ChangeNotifier::instance(), &ChangeNotifier::changed, this, &SceneViewer::scheduleUpdate);
    // Materials are plain data; a user's input is what changes them, so redraw after it.
    QCoreApplication::instance()->installEventFilter(this);
}

void SceneViewer::prepareApplication() {
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}

SceneViewer::~SceneViewer() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    releaseGl();
}

void SceneViewer::releaseGl() {
    if (m_context && m_renderer && makeCurrentOffscreen()) {
        m_renderer.reset();
        m_context->doneCurrent();
    }
    m_renderer.reset();
    m_glReady = false;
    m_context.reset();
    m_offscreen.reset();
}

void SceneViewer::setCamera(Camera* camera) {
    m_camera = camera;
    scheduleUpdate();
}

void SceneViewer::setBackgroundColor(const Color4& c) {
    m_background = c;
    scheduleUpdate();
}

void SceneViewer::setAmbientColor(const Color4& c) {
    m_ambient = c;
    scheduleUpdate();
}

void SceneViewer::setSeparateSpecularColor(bool on) {
    m_separateSpecular = on;
    scheduleUpdate();
}

void SceneViewer::setLinearLighting(bool on) {
    m_linearLighting = on;
    scheduleUpdate();
}

bool SceneViewer::isMoving() const {
    return m_pointerHeld || (m_lastFrameAt >= 0 && m_clock.elapsed() - m_lastFrameAt < m_settleMilliseconds);
}

void SceneViewer::setSettleMilliseconds(int milliseconds) {
    m_settleMilliseconds = std::max(1, milliseconds);
    m_settleTimer.setInterval(m_settleMilliseconds);
}

QSize SceneViewer::pixelSize() const {
    const qreal ratio = devicePixelRatioF();
    return QSize(std::max(1, qRound(width() * ratio)), std::max(1, qRound(height() * ratio)));
}

void SceneViewer::scheduleUpdate() {
    if (!isVisible())
        return;
    if (!m_surface) {
        update(); // without a window of its own the view paints its background colour
        return;
    }
    if (m_updatePending)
        return;
    // Drawn once the events waiting now are handled, so that a burst of changes is one frame.
    m_updatePending = true;
    QMetaObject::invokeMethod(this, &SceneViewer::presentFrame, Qt::QueuedConnection);
}

void SceneViewer::settle() {
    // The picture has not changed for a while: put its smooth version on the screen.
    if (m_lastFrameFast && !m_updatePending) {
        m_settling = true;
        presentFrame();
        m_settling = false;
    }
}

bool SceneViewer::ensureContext() {
    if (m_context)
        return m_glReady;
    if (m_glFailed)
        return false;
    m_context = std::make_unique<QOpenGLContext>();
    m_context->setFormat(m_surface ? m_surface->format() : ViewFormat());
    m_offscreen = std::make_unique<QOffscreenSurface>();
    if (!m_context->create()) {
        m_glFailed = true;
        return false;
    }
    m_offscreen->setFormat(m_context->format());
    m_offscreen->create();
    if (!makeCurrentOffscreen()) {
        m_glFailed = true;
        return false;
    }
    auto* functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(m_context.get());
    if (!functions || !functions->initializeOpenGLFunctions()) {
        m_glFailed = true;
        m_context->doneCurrent();
        return false;
    }
    m_renderer = std::make_unique<GlRenderer>(functions);
    m_glReady = true;
    return true;
}

bool SceneViewer::makeCurrentOffscreen() {
    // The window when it is on the screen, the offscreen surface otherwise.
    if (m_surface && m_surface->handle() && m_surface->isExposed())
        return m_context->makeCurrent(m_surface);
    return m_offscreen && m_offscreen->isValid() && m_context->makeCurrent(m_offscreen.get());
}

void SceneViewer::createSurface() {
    if (m_surface)
        return;
    // A window that is only pretended to be shown (tests) gets no native surface of its own: it
    // would stand on the desktop by itself, outside the window it belongs to.
    QWidget* top = window();
    if (top->testAttribute(Qt::WA_DontShowOnScreen) || !top->windowHandle())
        return;
    if (!ensureContext())
        return;
    m_surface = new SceneSurface(this);
    m_surface->setCursor(cursor());
    m_container = QWidget::createWindowContainer(m_surface, this);
    m_container->setObjectName(QStringLiteral("SceneSurfaceContainer"));
    m_container->setFocusPolicy(Qt::NoFocus);
    m_container->setGeometry(rect());
    m_container->show();
}

void SceneViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    createSurface();
    if (!m_surface)
        ensureContext();
    scheduleUpdate();
}

void SceneViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_container)
        m_container->setGeometry(rect());
    scheduleUpdate();
}

void SceneViewer::paintEvent(QPaintEvent*) {
    // The native window covers the view; without it the view shows its background colour.
    if (m_surface)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(m_background));
}

void SceneViewer::surfaceExposed() {
    scheduleUpdate();
}

void SceneViewer::surfaceAboutToBeDestroyed() {
    // The window's native surface goes (its top-level window is made anew, or the view goes):
    // the context must not stay current on it. The context and what it holds stay.
    if (m_context && QOpenGLContext::currentContext() == m_context.get() && m_context->surface() == m_surface)
        m_context->doneCurrent();
}

void SceneViewer::presentFrame() {
    m_updatePending = false;
    if (!m_surface || !m_surface->handle() || !m_surface->isExposed() || !isVisible() || !m_renderer)
        return;
    if (!m_context->makeCurrent(m_surface))
        return;
    const bool fast = !m_settling && isMoving() && m_samples > 0;
    QElapsedTimer timer;
    timer.start();
    m_renderer->renderToWindow(*this, pixelSize(), fast ? 0 : m_samples);
    // The picture is complete before the swap: the swap then only puts it on the screen.
    m_renderer->finish();
    m_lastFrameTimes.drawing = timer.nsecsElapsed();
    m_context->swapBuffers(m_surface);
    m_lastFrameTimes.presenting = timer.nsecsElapsed() - m_lastFrameTimes.drawing;
    ++m_framesPresented;
    if (!fast)
        ++m_smoothFramesPresented;
    m_lastFrameFast = fast;
    // After the smooth frame that ends a movement the picture is still; otherwise a change that
    // follows soon counts as movement.
    m_lastFrameAt = m_settling ? -1 : m_clock.elapsed();
    if (fast)
        m_settleTimer.start();
    else
        m_settleTimer.stop();
    emit frameSwapped();
}

bool SceneViewer::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pointerHeld = true;
        break;
    case QEvent::MouseButtonRelease:
        m_pointerHeld = static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        if (!m_pointerHeld)
            m_lastFrameAt = -1; // the drag is over: the next frame is the smooth one
        break;
    case QEvent::CursorChange:
        if (m_surface)
            m_surface->setCursor(cursor());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool SceneViewer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        scheduleUpdate();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QImage SceneViewer::renderToImage() {
    return renderToImage(Smoothing::AntiAliased);
}

QImage SceneViewer::renderToImage(Smoothing smoothing) {
    if (!ensureContext() || !makeCurrentOffscreen())
        return {};
    const int samples = smoothing == Smoothing::AntiAliased ? m_samples : 0;
    QOpenGLFramebufferObject* picture = m_renderer->renderOffscreen(*this, pixelSize(), samples);
    QImage image = picture->toImage();
    QOpenGLFramebufferObject::bindDefault();
    return image;
}

int SceneViewer::geometryUploads() const {
    return m_renderer ? m_renderer->uploads : 0;
}

} // namespace scene3d
